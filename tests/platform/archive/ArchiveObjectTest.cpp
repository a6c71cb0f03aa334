// The object graph: tags, shared and forward references, large indexes,
// ownership on loading, and refusal of damaged data.

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GoldenBytes.h"
#include "TestSerialClasses.h"
#include "platform/archive/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestText.h"

namespace kd::test {
namespace {

using Cause = ArchiveException::Cause;

TEST(ArchiveObjects, TagFormsAndSharedReferences)
{
    TNode root;
    root.id = 7;
    root.leaves.push_back(std::make_unique<TLeaf>(0x11));
    root.leaves.push_back(std::make_unique<TLeaf>(0x22));

    auto out = Archive::ForStoring();
    out << &root << root.leaves[0].get() << static_cast<const SerialObject*>(nullptr) << &root;
    const Bytes expected = Hex(
        "FFFF 0100 0600 'CTNode' |"  // new class 1
        "0700 |"                     // object 2: id
        "0000 |"                     //   link: null
        "0200 |"                     //   two leaves
        "FFFF 0100 0600 'CTLeaf' |"  //   new class 3
        "11000000 |"                 //   object 4
        "0380 |"                     //   class 3 again
        "22000000 |"                 //   object 5
        "0400 |"                     // object 4 again
        "0000 |"                     // null
        "0200");                     // object 2 again
    ASSERT_EQ(out.Bytes(), expected);

    const int before = LiveCount::Live();
    {
        auto in = Load(expected);
        TNode* node = in.ReadObject<TNode>();
        TLeaf* leaf = in.ReadObject<TLeaf>();
        SerialObject* none = in.ReadObject();
        TNode* again = nullptr;
        in >> again;
        EXPECT_EQ(in.BytesLeft(), 0u);

        auto owned = in.Adopt(node);
        in.CheckAllAdopted();
        EXPECT_EQ(owned->id, 7);
        EXPECT_EQ(owned->link, nullptr);
        ASSERT_EQ(owned->leaves.size(), 2u);
        EXPECT_EQ(owned->leaves[0]->value, 0x11);
        EXPECT_EQ(owned->leaves[1]->value, 0x22);
        EXPECT_EQ(leaf, owned->leaves[0].get());
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(again, node);
    }
    EXPECT_EQ(LiveCount::Live(), before);
}

// A's link is B, not written yet, so B is written inside A; B's link is A,
// which is still being written.
TEST(ArchiveObjects, ForwardAndBackReferences)
{
    TNode a, b;
    a.id = 1;
    b.id = 2;
    a.link = &b;
    b.link = &a;

    auto out = Archive::ForStoring();
    out << &a << &b;
    const Bytes expected = Hex(
        "FFFF 0100 0600 'CTNode' |"  // new class 1
        "0100 |"                     // A = object 2
        "0180 |"                     //   link: new object of class 1,
        "0200 |"                     //     B = object 3
        "0200 |"                     //     link: A
        "0000 |"                     //     no leaves
        "0000 |"                     //   no leaves
        "0300");                     // B again
    ASSERT_EQ(out.Bytes(), expected);

    auto in = Load(expected);
    TNode* a2 = in.ReadObject<TNode>();
    TNode* b2 = in.ReadObject<TNode>();
    auto ownedA = in.Adopt(a2);
    auto ownedB = in.Adopt(b2);
    in.CheckAllAdopted();
    EXPECT_EQ(a2->id, 1);
    EXPECT_EQ(b2->id, 2);
    EXPECT_EQ(a2->link, b2);
    EXPECT_EQ(b2->link, a2);
}

// Storing keeps an object's index in the object: no later archive and no
// copy of the object may take it for its own.
TEST(ArchiveObjects, IndexesBelongToTheArchiveAndObjectThatGotThem)
{
    TLeaf leaf(0x11);
    auto first = Archive::ForStoring();
    first << &leaf << &leaf;
    const Bytes once = Hex("FFFF 0100 0600 'CTLeaf' 11000000 | 0200");
    ASSERT_EQ(first.Bytes(), once);

    auto second = Archive::ForStoring();
    second << &leaf << &leaf;
    EXPECT_EQ(second.Bytes(), once);

    // Made from the leaf after it was stored, yet objects 3 and 4 of their own.
    TLeaf copied(leaf);
    TLeaf assigned(0x22);
    assigned = leaf;
    second << &copied << &assigned << &leaf;
    EXPECT_EQ(second.Bytes(), once + Hex("0180 11000000 | 0180 11000000 | 0200"));
}

// Every class and object takes an index, so real files pass 0x7FFF, where
// tags take the 7FFF + 4-byte form. The graph: one node owning n leaves
// (values 0..n-1) and two big leaves, then references to the last leaf and
// the first big leaf. Indexes: node class 1, node 2, leaf class 3, leaves
// 4..n+3, big leaf class n+4, big leaves n+5 and n+6.
TEST(ArchiveObjects, LargeIndexesUseTheBigTag)
{
    const struct {
        std::uint32_t leaves;
        const char* bigLeafClassRef;  // class n+4, at the second big leaf
        const char* lastLeafRef;      // object n+3
        const char* firstBigLeafRef;  // object n+5
    } cases[] = {
        {0x7FFA, "FEFF", "FD7F", "FF7F FF7F0000"},
        {0x7FFB, "FF7F FF7F0080", "FE7F", "FF7F 00800000"},
        {40000, "FF7F 449C0080", "FF7F 439C0000", "FF7F 459C0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leaves);
        TNode root;
        for (std::uint32_t i = 0; i < c.leaves; ++i)
            root.leaves.push_back(std::make_unique<TLeaf>(static_cast<std::int32_t>(i)));
        root.leaves.push_back(std::make_unique<TBigLeaf>(-1, 0xA1));
        root.leaves.push_back(std::make_unique<TBigLeaf>(-2, 0xA2));

        auto out = Archive::ForStoring();
        out << &root << root.leaves[c.leaves - 1].get() << root.leaves[c.leaves].get();
        const Bytes& bytes = out.Bytes();

        // 18 bytes of node, 16 for the first leaf, 6 for each further one,
        // 20 for the first big leaf (new class of 9 letters, 5 bytes of fields).
        const std::size_t secondBigLeaf = 18 + 16 + 6 * (c.leaves - 1) + 20;
        const Bytes classRef = Hex(c.bigLeafClassRef) + Hex("FEFFFFFF A2");
        const Bytes tail = Hex(c.lastLeafRef) + Hex(c.firstBigLeafRef);
        ASSERT_EQ(bytes.size(), secondBigLeaf + classRef.size() + tail.size());
        EXPECT_EQ(Bytes(bytes.begin() + secondBigLeaf - 20, bytes.begin() + secondBigLeaf),
                  Hex("FFFF 0100 0900 'CTBigLeaf' FFFFFFFF A1"));
        EXPECT_EQ(Bytes(bytes.begin() + secondBigLeaf, bytes.end() - tail.size()), classRef);
        EXPECT_EQ(Bytes(bytes.end() - tail.size(), bytes.end()), tail);

        auto in = Load(bytes);
        auto node = in.Adopt(in.ReadObject<TNode>());
        TLeaf* lastLeaf = in.ReadObject<TLeaf>();
        TBigLeaf* firstBigLeaf = in.ReadObject<TBigLeaf>();
        in.CheckAllAdopted();
        EXPECT_EQ(in.BytesLeft(), 0u);
        ASSERT_EQ(node->leaves.size(), c.leaves + 2);
        bool valuesMatch = true;
        for (std::uint32_t i = 0; i < c.leaves; ++i)
            valuesMatch = valuesMatch && node->leaves[i]->value == static_cast<std::int32_t>(i);
        EXPECT_TRUE(valuesMatch);
        EXPECT_EQ(lastLeaf, node->leaves[c.leaves - 1].get());
        EXPECT_EQ(firstBigLeaf, node->leaves[c.leaves].get());
        const auto* second = dynamic_cast<const TBigLeaf*>(node->leaves[c.leaves + 1].get());
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->value, -2);
        EXPECT_EQ(second->extra, 0xA2);
    }
}

TEST(ArchiveObjects, DamagedGraphsAreRefusedAndFreed)
{
    using Reader = std::function<void(Archive&)>;
    const Reader any = [](Archive& a) {
        while (a.BytesLeft() != 0)
            a.ReadObject();
    };
    const Reader node = [](Archive& a) { a.ReadObject<TNode>(); };
    const Reader bigLeaf = [](Archive& a) { a.ReadObject<TBigLeaf>(); };
    const Bytes leaf = Hex("FFFF 0100 0600 'CTLeaf' 01000000");  // class 1, object 2

    const struct {
        const char* name;
        const Reader& read;
        Bytes bytes;
        Cause cause;
    } cases[] = {
        {"unknown class", any, Hex("FFFF 0100 0400 'CBad'"), Cause::BadClass},
        {"class name of 64 bytes", any, Hex("FFFF 0100 4000") + Bytes(64, 'A'), Cause::BadClass},
        {"schema 2", any, Hex("FFFF 0200 0600 'CTLeaf' 00000000"), Cause::BadSchema},
        {"schema 0", any, Hex("FFFF 0000 0600 'CTLeaf' 00000000"), Cause::BadSchema},
        {"class index 0", any, Hex("0080"), Cause::BadIndex},
        {"big class index 0", any, Hex("FF7F 00000080"), Cause::BadIndex},
        {"class index not loaded", any, leaf + Hex("0380"), Cause::BadIndex},
        {"object index not loaded", any, Hex("0100"), Cause::BadIndex},
        {"big object index not loaded", any, leaf + Hex("FF7F 03000000"), Cause::BadIndex},
        {"class index used as object", any, leaf + Hex("0100"), Cause::BadIndex},
        {"object index used as class", any, leaf + Hex("0280"), Cause::BadIndex},
        {"typed read of another class", node, leaf, Cause::BadClass},
        {"typed read meeting the base of the class", bigLeaf, leaf, Cause::BadClass},
        {"typed reference to another class", node,
         Hex("FFFF 0100 0600 'CTNode' 0100 | FFFF 0100 0600 'CTLeaf' 01000000 | 0000"),
         Cause::BadClass},
        {"another class in a typed owning array", node,
         Hex("FFFF 0100 0600 'CTNode' 0100 0000 0100 | 0180 0200 0000 0000"), Cause::BadClass},
        {"another class in a typed reference array", any,
         Hex("FFFF 0100 0500 'CTBox' 0100 | FFFF 0100 0600 'CTNode' 0100 0000 0000 | 0100 0400"),
         Cause::BadClass},
        {"object owned twice", any,
         Hex("FFFF 0100 0500 'CTBox' 0200 | FFFF 0100 0600 'CTLeaf' 01000000 | 0400 | 0000"),
         Cause::BadIndex},
        {"object owned from inside itself", any,
         Hex("FFFF 0100 0500 'CTBox' 0100 | 0180 0100 0200 0000 | 0000"), Cause::BadIndex},
        {"short class header", any, Hex("FFFF 0100 06"), Cause::EndOfFile},
        {"short class name", any, Hex("FFFF 0100 0600 'CTLe'"), Cause::EndOfFile},
        {"short fields", any, leaf + Hex("0180 0100"), Cause::EndOfFile},
        {"short big tag", any, Hex("FF7F 0100"), Cause::EndOfFile},
    };
    const int before = LiveCount::Live();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto in = Load(c.bytes);
            EXPECT_EQ(CauseOf([&] { c.read(in); }), c.cause);
        }
        EXPECT_EQ(LiveCount::Live(), before);
    }
}

TEST(ArchiveObjects, ObjectsWithoutOwnerAreReportedAndFreed)
{
    TNode a, b;
    a.link = &b;
    auto out = Archive::ForStoring();
    out << &a;

    const int before = LiveCount::Live();
    {
        auto in = Load(out.Bytes());
        auto owned = in.Adopt(in.ReadObject<TNode>());
        EXPECT_EQ(CauseOf([&] { in.CheckAllAdopted(); }), Cause::Generic);
    }
    EXPECT_EQ(LiveCount::Live(), before);
}

// A box owning node A (whose link is node B, written inside A) and node B,
// with references to leaves of both, followed by a string and words.
Bytes WriteSmallGraph()
{
    TBox box;
    auto a = std::make_unique<TNode>();
    auto b = std::make_unique<TNode>();
    a->id = 1;
    a->link = b.get();
    a->leaves.push_back(std::make_unique<TLeaf>(5));
    a->leaves.push_back(std::make_unique<TLeaf>(6));
    b->id = 2;
    b->link = a.get();
    b->leaves.push_back(std::make_unique<TBigLeaf>(7, 8));
    box.refs = {a->leaves[1].get(), b->leaves[0].get(), nullptr};
    box.items.push_back(std::move(a));
    box.items.push_back(std::move(b));

    std::vector<std::uint16_t> words{1, 2};
    auto out = Archive::ForStoring();
    out << &box << W("Привет");
    out.SerializeArray(words);
    return out.TakeBytes();
}

void ReadSmallGraph(const Bytes& bytes)
{
    auto in = Load(bytes);
    auto box = in.Adopt(in.ReadObject<TBox>());
    std::string text;
    std::vector<std::uint16_t> words;
    in >> text;
    in.SerializeArray(words);
    in.CheckAllAdopted();

    ASSERT_EQ(box->items.size(), 2u);
    const auto* a = dynamic_cast<const TNode*>(box->items[0].get());
    const auto* b = dynamic_cast<const TNode*>(box->items[1].get());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->link, b);
    EXPECT_EQ(b->link, a);
    ASSERT_EQ(a->leaves.size(), 2u);
    ASSERT_EQ(b->leaves.size(), 1u);
    EXPECT_EQ(box->refs, (std::vector<TLeaf*>{a->leaves[1].get(), b->leaves[0].get(), nullptr}));
    EXPECT_EQ(text, W("Привет"));
    EXPECT_EQ(words, (std::vector<std::uint16_t>{1, 2}));
}

TEST(ArchiveObjects, TruncationAtEveryOffsetFailsCleanly)
{
    const Bytes full = WriteSmallGraph();
    const int before = LiveCount::Live();
    ReadSmallGraph(full);
    EXPECT_EQ(LiveCount::Live(), before);

    for (std::size_t size = 0; size < full.size(); ++size) {
        SCOPED_TRACE(size);
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(CauseOf([&] { ReadSmallGraph(cut); }), Cause::EndOfFile);
        EXPECT_EQ(LiveCount::Live(), before);
    }
}

// A chain of nodes, each written inside the previous one's link.
Bytes NestedChain(unsigned depth)
{
    Bytes bytes = Hex("FFFF 0100 0600 'CTNode' 0000");
    const Bytes nested = Hex("0180 0000");  // link: a new node, id 0
    for (unsigned i = 1; i < depth; ++i)
        bytes.insert(bytes.end(), nested.begin(), nested.end());
    bytes.insert(bytes.end(), 2 + 2 * depth, 0);  // the last link is null; no leaves
    return bytes;
}

// The deepest legal nesting needs more stack than the main thread of a
// sanitizer build has; what is tested is the limit, not the stack.
void RunOnLargeStack(const std::function<void()>& body)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, std::size_t{64} << 20);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        try {
            (*static_cast<const std::function<void()>*>(arg))();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception: " << e.what();
        }
        return nullptr;
    };
    const int created = pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body));
    pthread_attr_destroy(&attr);
    ASSERT_EQ(created, 0);
    pthread_join(thread, nullptr);
}

TEST(ArchiveObjects, NestingIsLimitedOnBothSides)
{
    RunOnLargeStack([] {
        const Bytes deepest = NestedChain(Archive::kMaxNesting);
        std::vector<std::unique_ptr<TNode>> chain;
        {
            auto in = Load(deepest);
            TNode* node = in.ReadObject<TNode>();
            while (node != nullptr) {
                TNode* next = node->link;
                chain.push_back(in.Adopt(node));
                node = next;
            }
            in.CheckAllAdopted();
        }
        ASSERT_EQ(chain.size(), Archive::kMaxNesting);
        {
            auto out = Archive::ForStoring();
            out << chain.front().get();
            EXPECT_EQ(out.Bytes(), deepest);
        }

        const int before = LiveCount::Live();
        {
            const Bytes tooDeep = NestedChain(Archive::kMaxNesting + 1);
            auto in = Load(tooDeep);
            EXPECT_EQ(CauseOf([&] { in.ReadObject<TNode>(); }), Cause::Limit);
        }
        EXPECT_EQ(LiveCount::Live(), before);

        TNode top;
        top.link = chain.front().get();
        auto out = Archive::ForStoring();
        EXPECT_EQ(CauseOf([&] { out << &top; }), Cause::Limit);
    });
}

} // namespace
} // namespace kd::test
