/*
 * Builds a key and a certificate in memory and turns each accepted socket of LoopbackServer into a
 * TLS stream. TlsIdentity prepares one SSL_CTX, and the transport it hands out opens a
 * TlsConnection per socket, whose handshake must succeed before the server reads a request.
 * Handshake, reads and writes share one retry loop, which waits for the socket until the deadline
 * or the stop flag.
 */
#pragma once
// https for the loopback test server: a self-signed certificate for
// 127.0.0.1 made at run time (EC P-256), valid from 2000 to 9999 so that no
// test depends on the day it runs, and connections that speak TLS over the
// accepted sockets. A client trusts the server through CertificatePem().

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "tests/platform/http/LoopbackServer.h"

namespace kd::test {

class TlsConnection : public ServerConnection {
public:
    TlsConnection(SSL* ssl, int fd, const std::atomic<bool>& stop) : ssl_(ssl), fd_(fd), stop_(stop) {}
    ~TlsConnection() override
    {
        // Tries once to send the close notice and does not wait for the client's. The socket stays
        // open here; LoopbackServer closes it after this object has gone.
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }

    // Completes the handshake; false when it failed or timed out.
    bool Accept(Clock::time_point deadline)
    {
        return Retry([this] { return SSL_accept(ssl_); }, deadline) > 0;
    }
    long Receive(char* block, std::size_t size, Clock::time_point deadline) override
    {
        const int got = Retry([&] { return SSL_read(ssl_, block, static_cast<int>(size)); }, deadline);
        // The client's close notice becomes 0, the end of input in the base class's terms, while a
        // failure or a passed deadline stays -1.
        return got == kClosed ? 0 : got;
    }
    long Send(std::string_view bytes, Clock::time_point deadline) override
    {
        // OpenSSL wants an interrupted write repeated with the same buffer and length, which the
        // captured view provides.
        return Retry([&] { return SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())); }, deadline);
    }

private:
    // Differs from -1 so that Receive can tell an orderly close from a failure; Accept and Send
    // take both as failures.
    static constexpr int kClosed = -2;

    // Runs the call on the non-blocking socket until it gets on.
    template <class Call>
    int Retry(Call call, Clock::time_point deadline)
    {
        for (;;) {
            const int result = call();
            if (result > 0)
                return result;
            switch (SSL_get_error(ssl_, result)) {
            // A TLS read may have to write first and a write may have to read, so OpenSSL's
            // answer, not the kind of call, decides what to wait for.
            case SSL_ERROR_WANT_READ:
                if (!WaitForSocket(fd_, POLLIN, deadline, stop_))
                    return -1;
                break;
            case SSL_ERROR_WANT_WRITE:
                if (!WaitForSocket(fd_, POLLOUT, deadline, stop_))
                    return -1;
                break;
            case SSL_ERROR_ZERO_RETURN:
                return kClosed;
            default:
                // Entries left in this thread's error queue could make a later SSL_get_error
                // report a failure that is not its own.
                ERR_clear_error();
                return -1;
            }
        }
    }

    SSL* ssl_;
    int fd_;
    const std::atomic<bool>& stop_;
};

class TlsIdentity {
public:
    TlsIdentity()
    {
        const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        const std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), X509_free);
        if (!key || !certificate)
            throw std::runtime_error("cannot make a test certificate");
        // The version field counts from zero: 2 means X.509 v3, which the extensions below need.
        X509_set_version(certificate.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
        ASN1_TIME_set_string_X509(X509_getm_notBefore(certificate.get()), "20000101000000Z");
        ASN1_TIME_set_string_X509(X509_getm_notAfter(certificate.get()), "99991231235959Z");
        X509_set_pubkey(certificate.get(), key.get());
        X509_NAME* name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // The issuer is the subject itself, to match the signature made with the certificate's own
        // key.
        X509_set_issuer_name(certificate.get(), name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
        // Clients match an IP address against the alternative name, and CA:TRUE lets the same
        // certificate serve as the root they trust.
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            if (extension == nullptr || X509_add_ext(certificate.get(), extension, -1) != 1)
                throw std::runtime_error("cannot make a test certificate");
            // X509_add_ext stores a copy, so this one still has to be freed.
            X509_EXTENSION_free(extension);
        }
        // Signed last, because the signature covers the fields and extensions set above.
        if (X509_sign(certificate.get(), key.get(), EVP_sha256()) <= 0)
            throw std::runtime_error("cannot sign the test certificate");

        const std::unique_ptr<BIO, int (*)(BIO*)> pem(BIO_new(BIO_s_mem()), BIO_free);
        PEM_write_bio_X509(pem.get(), certificate.get());
        char* text = nullptr;
        // text points into the BIO's own buffer, so it is copied before the BIO is freed.
        const long size = BIO_get_mem_data(pem.get(), &text);
        pem_.assign(text, static_cast<std::size_t>(size));

        context_.reset(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
        if (!context_ || SSL_CTX_use_certificate(context_.get(), certificate.get()) != 1 ||
            SSL_CTX_use_PrivateKey(context_.get(), key.get()) != 1)
            throw std::runtime_error("cannot set up the test server's TLS");
    }

    const std::string& CertificatePem() const { return pem_; }

    ServerTransport Transport() const
    {
        ServerTransport transport;
        transport.scheme = "https";
        // The closure shares the context, so the transport still works after the TlsIdentity has
        // gone.
        transport.open = [context = context_](int fd, const std::atomic<bool>& stop,
                                              ServerConnection::Clock::time_point deadline)
            -> std::unique_ptr<ServerConnection> {
            SSL* ssl = SSL_new(context.get());
            if (ssl == nullptr)
                return nullptr;
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            // The socket is non-blocking by now, so OpenSSL reports that it must wait instead of
            // blocking past the deadline.
            SSL_set_fd(ssl, fd);
            // From here the connection owns ssl, so a failed handshake frees it as well.
            auto connection = std::make_unique<TlsConnection>(ssl, fd, stop);
            if (!connection->Accept(deadline))
                return nullptr;
            return connection;
        };
        return transport;
    }

private:
    std::shared_ptr<SSL_CTX> context_;
    std::string pem_;
};

} // namespace kd::test
