/*
 * Turns a mail into the strings shown in the list and the content popup, choosing by mail type
 * between the mail's own fields and keyed texts. System and player mails are decided first, award
 * mails then go through a key stem, and a type without a stem falls back to the MailDefault texts
 * wherever its own field is empty. Some award contents also look up a config row and still produce
 * a text when the table or the row is absent. Nothing is cached: each call reads the language
 * table anew, so that has to be loaded before.
 */
#include "social/mail/mail_texts.h"

#include <optional>

#include "config/proto_manager.h"
#include "config/tables/award.h"
#include "config/tables/item.h"
#include "config/tables/task.h"
#include "core/language_util.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/strings.h"
#include "mail/module_mail.pb.h"

namespace mail_texts {

namespace {

constexpr int64_t kDayMs = 24LL * 3600 * 1000;

// For texts without parameters: "MailArena_Tittle" and sub-type 0 look up "MailArena_Tittle1".
std::string Keyed(const std::string& key, const module_mail::PBMailInfo& mail) { return LanguageUtil::Get(key + SubType(mail)); }

// With content "5;abc" the template "Rank {0} for {1}." becomes "Rank 5 for abc."
std::string WithParams(const std::string& key, const module_mail::PBMailInfo& mail) {
  return LanguageUtil::Get(key + SubType(mail), Params(mail.content()));
}

// The first parameter as a number, if it is one.
std::optional<int32_t> FirstNumber(const module_mail::PBMailInfo& mail) {
  // "12;x" gives 12 and "x;12" gives nothing, as later parameters are not tried.
  const std::vector<std::string> params = Params(mail.content());
  if (params.empty()) return std::nullopt;
  return textutil::TryParseInt32(params[0]);
}

using Texts = std::vector<std::string>;

// The whole content is the item id here, not a list of parameters. "3001" with a row named Jade of
// colour 4 fills "Lost {1}{0}[-]" as "Lost [c800ff]Jade[-]": the name is {0}, the colour code {1}.
std::string PlunderContent(const module_mail::PBMailInfo& mail) {
  // Stays null when the content is no number, the item table is absent or the id has no row.
  const ItemConfigData* row = nullptr;
  if (std::optional<int32_t> itemId = textutil::TryParseInt32(mail.content()))
    if (auto* items = ProtoManager::Instance().getProto<ItemConfig>()) row = items->getItemConfigData(*itemId);
  // Without a row the item is named by its id in the neutral colour.
  const std::string name = row ? row->ItemName : mail.content();
  return LanguageUtil::Get("MailPlunder_Content" + SubType(mail), Texts{name, QualityColor(row ? row->ItemColor : 0)});
}

std::string QitianContent(const module_mail::PBMailInfo& mail) {
  // Compared through SubType, so a mail with sub-type 0 takes the task branch as well.
  if (SubType(mail) != "1") return WithParams("MailQitian_Content", mail);
  std::string desc;
  if (std::optional<int32_t> taskId = FirstNumber(mail))
    if (auto* tasks = ProtoManager::Instance().getProto<TaskConfig>())
      if (const TaskConfigData* row = tasks->getTaskConfigData(*taskId)) desc = row->desc;
  // A task that cannot be found leaves the description empty, and the sentence around it is still
  // shown. The mail's raw parameters do not reach this template.
  return LanguageUtil::Get("MailQitian_Content1", Texts{desc});
}

std::string XiaoHaoContent(const module_mail::PBMailInfo& mail) {
  // Here the looked-up text belongs to sub-type 2, so sub-type 0 counts as 1 and takes the plain
  // template.
  if (SubType(mail) != "2") return WithParams("MailXiaoHao_Content", mail);
  std::string title;
  if (std::optional<int32_t> awardId = FirstNumber(mail))
    if (auto* awards = ProtoManager::Instance().getProto<AwardConsumeActiveConfig>())
      if (const AwardConsumeActiveConfigData* row = awards->getAwardData(*awardId)) title = row->ExplainTitle;
  return LanguageUtil::Get("MailXiaoHao_Content2", Texts{title});
}

// The key stems of the award mails: sender, title and content are stem + "_Name", "_Tittle" + st, "_Content" + st.
const char* AwardStem(uint32_t type) {
  // Null for system, player and unlisted types, so callers test the result before making a string
  // of it. A type added here gets sender, title and content together, and its keys must exist in
  // the text table.
  switch (type) {
    case module_mail::EM_TYPE_AUCTION: return "MailAuction";
    case module_mail::EM_TYPE_ARENA: return "MailArena";
    case module_mail::EM_TYPE_PLUNDER: return "MailPlunder";
    case module_mail::EM_TYPE_CHARGE: return "MailCharge";
    case module_mail::EM_TYPE_GUILD: return "MailGuild";
    case module_mail::EM_TYPE_YUANXIAO: return "MailYuanxiao";
    case module_mail::EM_TYPE_IMPERIAL: return "MailImperialexam";
    case module_mail::EM_TYPE_GENERAL: return "MailQitian";
    case module_mail::EM_TYPE_YYACTIVE_RANK: return "MailXinFuChongBang";
    case module_mail::EM_TYPE_XIAOHAO: return "MailXiaoHao";
    default: return nullptr;
  }
}

}  // namespace

std::string SubType(const module_mail::PBMailInfo& mail) {
  return std::to_string(mail.sub_type() == 0 ? 1u : mail.sub_type());
}

std::vector<std::string> Params(const std::string& content) { return textutil::Split(content, ';'); }

std::string QualityColor(int color) {
  // Quality 1 has no case and shares the default with 0. The code opens a colour only; the
  // template has to close it with "[-]".
  switch (color) {
    case 2: return "[00ff00]";
    case 3: return "[00b4ff]";
    case 4: return "[c800ff]";
    case 5: return "[ff5000]";
    case 6: return "[ff0000]";
    default: return "[646464]";
  }
}

std::string SenderName(const module_mail::PBMailInfo& mail) {
  const uint32_t type = mail.mailtype();
  if (type == module_mail::EM_TYPE_SYSTEM) return LanguageUtil::Get("MailSystem_Name");
  if (type == module_mail::EM_TYPE_PLAYER) return "[00800f]" + mail.rolenamefrom();
  // Award mails ignore rolenamefrom, even when the server fills it.
  if (const char* stem = AwardStem(type)) return LanguageUtil::Get(std::string(stem) + "_Name");
  if (mail.rolenamefrom().empty()) return LanguageUtil::Get("MailDefault_Name");
  return "[00800f]" + mail.rolenamefrom();
}

std::string Title(const module_mail::PBMailInfo& mail, bool inContentPopup) {
  const uint32_t type = mail.mailtype();
  if (type == module_mail::EM_TYPE_SYSTEM) {
    if (!mail.subject().empty()) return mail.subject();
    // The one place where inContentPopup matters.
    return Keyed(inContentPopup ? "MailSystem_Tittle" : "MailDefault_Tittle", mail);
  }
  // A player's subject is shown as written, even when it is empty.
  if (type == module_mail::EM_TYPE_PLAYER) return mail.subject();
  if (const char* stem = AwardStem(type)) return Keyed(std::string(stem) + "_Tittle", mail);
  return mail.subject().empty() ? Keyed("MailDefault_Tittle", mail) : mail.subject();
}

std::string Content(const module_mail::PBMailInfo& mail) {
  const uint32_t type = mail.mailtype();
  if (type == module_mail::EM_TYPE_SYSTEM)
    return mail.content().empty() ? Keyed("MailSystem_Content", mail) : mail.content();
  if (type == module_mail::EM_TYPE_PLAYER) return mail.content();
  // These three types have a stem too, so they must be tested before AwardStem. Otherwise the raw
  // parameter would fill the template and a plunder mail would name its item by id.
  if (type == module_mail::EM_TYPE_PLUNDER) return PlunderContent(mail);
  if (type == module_mail::EM_TYPE_GENERAL) return QitianContent(mail);
  if (type == module_mail::EM_TYPE_XIAOHAO) return XiaoHaoContent(mail);
  if (const char* stem = AwardStem(type)) return WithParams(std::string(stem) + "_Content", mail);
  return mail.content().empty() ? Keyed("MailDefault_Content", mail) : mail.content();
}

std::string Age(int64_t nowMs, uint64_t sendTimeMs) {
  // Made signed before the subtraction, since an unsigned difference would wrap to a huge age for
  // a send time ahead of now.
  const int64_t sent = static_cast<int64_t>(sendTimeMs);
  // Full spans of 24 hours, not calendar days: a mail sent 23 hours ago gives 0 even if midnight
  // has passed.
  const int64_t days = nowMs > sent ? (nowMs - sent) / kDayMs : 0;
  if (days == 0) return LanguageUtil::Get("Arena_Time_Ago");
  if (days < 30) return LanguageUtil::Get("Arena_Day_Ago", Texts{std::to_string(days)});
  // At least 1, as days is 30 or more here; 45 days give 1 and 61 give 2.
  return LanguageUtil::Get("Arena_Month_Ago", Texts{std::to_string(days / 30)});
}

}  // namespace mail_texts
