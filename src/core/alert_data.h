/*
 * Describes one alert as a set of public fields: the constructor takes the title, the content and
 * the cancel flag, and the rest starts with defaults that can be assigned directly or through
 * chained setters. The handler setters pack a callback together with its argument behind a common
 * base pointer, so handlers with different argument types fit the same fields.
 */
#pragma once
// An alert: title, text, button captions, handlers, prefab and queue mode.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bundle/callback_delegate.h"

enum class AlertMode { quene = 0, none = 1 };

// Declared ahead because CreateDelegate names both types before AlertData is defined.
class ExternBaseWnd;
class AlertData;
using CreateDelegate = std::function<void(ExternBaseWnd*, AlertData*)>;

class AlertData {
 public:
  AlertData(std::string title, std::string content, bool containsCancel)
      : title(std::move(title)), content(std::move(content)), containsCancel(containsCancel) {}

  std::string title;
  std::string content;
  std::string tips;
  // None and the empty text differ: an alert box may treat them apart.
  std::optional<std::string> labelOK;
  std::optional<std::string> labelCancel;
  bool containsCancel;
  bool focusOK = false;
  bool handleBackKey = true;
  std::optional<std::string> alertPerfab;
  AlertMode alertMode = AlertMode::quene;
  // The three handlers stay null until set, and setting one again replaces it.
  std::shared_ptr<CallBackDelegateBase> okHandler;
  std::shared_ptr<CallBackDelegateBase> cancelHandler;
  std::shared_ptr<CallBackDelegateBase> closeHandler;
  // Empty until set; calling an empty std::function throws std::bad_function_call, so test it
  // first.
  CreateDelegate initHandle;

  // T is deduced from param alone, so a lambda can be passed as the callback: a param of 5 makes T
  // int. A string literal makes T a const char pointer, so pass a std::string if the handler
  // should own the text.
  template <class T>
  AlertData& setOKHandler(typename CallBackDelegate<T>::Callback callback, T param) {
    okHandler = std::make_shared<CallBackDelegate<T>>(std::move(callback), std::move(param));
    return *this;
  }
  template <class T>
  AlertData& setCancelHandler(typename CallBackDelegate<T>::Callback callback, T param) {
    cancelHandler = std::make_shared<CallBackDelegate<T>>(std::move(callback), std::move(param));
    return *this;
  }
  template <class T>
  AlertData& setCloseHandler(typename CallBackDelegate<T>::Callback callback, T param) {
    closeHandler = std::make_shared<CallBackDelegate<T>>(std::move(callback), std::move(param));
    return *this;
  }
  AlertData& setInitHandler(CreateDelegate onCreate) {
    initHandle = std::move(onCreate);
    return *this;
  }
};
using AlertDataPtr = std::shared_ptr<AlertData>;
