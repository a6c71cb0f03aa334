#pragma once
// What the channel parameters dialog edits, without its windows: the alias
// and the default offset of one channel, and over the sources that serve it
// (the kernel's experts that are not withdrawn, in kernel order) the
// per-source conditions: blocked, or an offset of their own. Selecting a
// source without a condition gives it one at the default offset; changing
// the default moves the sources that had the previous default along; the
// conditions returned leave out those that are neither blocked nor off the
// default. Texts are Windows-1251.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CKdCondition.h"

class CKdExpert;
class CKdKernel;

class ChannelParameters {
public:
    // The conditions are this channel's, as copies.
    ChannelParameters(const CKdKernel& kernel, std::uint16_t channel, std::vector<CKdCondition> conditions,
                      std::string kernelTitle, std::string alias, std::int32_t defaultMinutes);

    const std::vector<std::shared_ptr<CKdExpert>>& GetSources() const { return sources_; }
    // The source's title, then " [блокирован]" for a blocked condition, or
    // its offset in brackets when it differs from the default.
    std::string LineText(std::size_t source) const;

    // The source's first condition becomes the current one; a source without
    // one gets a new condition at the default offset, not blocked.
    void Select(std::size_t source);
    std::optional<std::size_t> GetSelected() const { return selected_; }
    // The current condition; null before a source was selected.
    const CKdCondition* GetCurrent() const;
    void SetBlocked(bool blocked);
    void SetSourceMinutes(std::int32_t minutes);

    const std::string& GetKernelTitle() const { return kernelTitle_; }
    const std::string& GetAlias() const { return alias_; }
    void SetAlias(std::string alias) { alias_ = std::move(alias); }
    std::int32_t GetDefaultMinutes() const { return default_; }
    // Each listed source whose first condition had the previous default
    // takes the new one.
    void SetDefaultMinutes(std::int32_t minutes);

    // "Запомнить": the conditions, without those neither blocked nor off
    // the default.
    std::vector<CKdCondition> TakeConditions();

private:
    CKdCondition* FirstConditionOf(const CKdExpert& expert);
    const CKdCondition* FirstConditionOf(const CKdExpert& expert) const;

    std::uint16_t channel_;
    std::vector<std::shared_ptr<CKdExpert>> sources_;
    std::vector<CKdCondition> conditions_;
    std::string kernelTitle_;
    std::string alias_;
    std::int32_t default_;
    std::optional<std::size_t> selected_;
    // Position of the current condition in conditions_.
    std::optional<std::size_t> current_;
};
