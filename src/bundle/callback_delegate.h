#pragma once
// Callback holders: objects that carry a callback and, for the generic one,
// its argument, so that alerts and other callers can store a handler and run
// it later with notify().
#include <functional>
#include <stdexcept>
#include <utility>

class CallBackDelegateBase {
 public:
  virtual ~CallBackDelegateBase() = default;
  virtual void notify() { throw std::logic_error("you must override this method"); }
};

template <class T>
class CallBackDelegate : public CallBackDelegateBase {
 public:
  using Callback = std::function<void(T)>;

  CallBackDelegate(Callback callback, T param) : mCallback(std::move(callback)), mParam(std::move(param)) {}

  // A missing callback throws std::bad_function_call; the caller's context handles it.
  void notify() override { mCallback(mParam); }

  Callback mCallback;
  T mParam;
};
