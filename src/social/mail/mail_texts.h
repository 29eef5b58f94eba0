#pragma once
// What a mail shows: its sender, title and text by mail type, built from the
// text table and, for award mails, from a template filled with the mail's
// ';'-separated parameters; and its age in the list. A template with more
// placeholders than parameters leaves the missing ones empty.
#include <cstdint>
#include <string>
#include <vector>

namespace module_mail {
class PBMailInfo;
}

namespace mail_texts {

// The sub-type as text: "1" for 0, the number otherwise.
std::string SubType(const module_mail::PBMailInfo& mail);
// `Content` split at ';'.
std::vector<std::string> Params(const std::string& content);
// The plunder mail's quality colour code ("[646464]" for an unknown quality).
std::string QualityColor(int color);

std::string SenderName(const module_mail::PBMailInfo& mail);
// The list and the content popup name a system mail without a subject differently.
std::string Title(const module_mail::PBMailInfo& mail, bool inContentPopup);
std::string Content(const module_mail::PBMailInfo& mail);
// "Arena_Time_Ago" the same day, "Arena_Day_Ago" with the days under 30, else
// "Arena_Month_Ago" with whole months of 30 days. A send time ahead of now counts as now.
std::string Age(int64_t nowMs, uint64_t sendTimeMs);

}  // namespace mail_texts
