/*
 * Turns a text or a text-table key into toast data and hands it to the panel manager; the key
 * forms look the text up first and then go through ToastText.
 */
#include "ui/overlay/toasts.h"

#include <memory>

#include "core/language_util.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"

// There is no default branch: a value outside the three shows nothing.
void ToastText(const std::string& text, ToastStay stay) {
  switch (stay) {
    case ToastStay::Short: PanelManager::Instance().ShowToast(ToastData::ToastShort(text)); return;
    case ToastStay::Medium: PanelManager::Instance().ShowToast(ToastData::ToastMedium(text)); return;
    case ToastStay::Long: PanelManager::Instance().ShowToast(ToastData::ToastLong(text)); return;
  }
}

void ToastText(const std::string& text, float seconds) {
  PanelManager::Instance().ShowToast(std::make_shared<ToastData>(text, seconds));
}

void ToastKey(std::string_view key, ToastStay stay) { ToastText(LanguageUtil::Get(key), stay); }

void ToastKey(std::string_view key, float seconds) { ToastText(LanguageUtil::Get(key), seconds); }
