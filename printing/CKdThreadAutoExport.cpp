/*
 * Writes a batch of prepared exports one after another and reports back only through posted
 * messages. Problem texts go out as status texts right after the write that gave them, while the
 * entries are gathered and leave together in one closing message. An entry is stamped whether or
 * not its write reported problems.
 */
#include "printing/CKdThreadAutoExport.h"

#include <string>
#include <utility>

#include "core/TvDate.h"
#include "loading/ThreadDataPayloads.h"
#include "platform/text/Cp1251.h"
#include "printing/CKdAutoExport.h"

CKdThreadAutoExport::CKdThreadAutoExport(const JobEnvironment& environment, kd::TargetId target,
                                         std::vector<Item> items)
    : CKdThreadLight(environment, target), items_(std::move(items))
{
}

void CKdThreadAutoExport::PostStatus(std::unique_ptr<std::string> text)
{
    PostData(text ? kd::JobMessage::Data(kd::ThreadDataCode::StatusText, std::move(text))
                  : kd::JobMessage::Data(kd::ThreadDataCode::StatusText));
}

int CKdThreadAutoExport::Run()
{
    PostStatus(std::make_unique<std::string>(kd::Utf8ToCp1251("Идёт экспорт данных...")));
    auto results = std::make_unique<AutoExportResults>();
    for (Item& item : items_) {
        CheckPoint();
        std::vector<std::string> problems;
        item.run.Write(problems);
        for (std::string& problem : problems)
            PostStatus(std::make_unique<std::string>(std::move(problem)));
        item.entry->SetLastAttempt(CurrentTime());
        results->items.push_back(item.entry);
    }
    // The runs are destroyed before the closing message goes out; the entries live on, because
    // results shares their ownership.
    items_.clear();
    PostStatus(nullptr);
    PostData(kd::JobMessage::Data(kd::ThreadDataCode::AutoExportDone, std::move(results)));
    return 0;
}
