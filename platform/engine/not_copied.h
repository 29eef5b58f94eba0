#pragma once
// Instantiate copies a component with its copy constructor, but the engine
// only copies what it keeps with an object: callbacks and other values set
// from code are not among them. A field of type NotCopied<T> starts as T() in
// a copy that Instantiate makes; everywhere else it copies as a T does, so a
// handler copied into a local before it runs stays whole.
//
//   engine::NotCopied<std::function<void()>> onDone;
//   onDone = [..] {};  if (onDone) onDone.get()();  std::function<void()> f = onDone;
//
// It is not callable itself on purpose: a std::function made from a callable
// wrapper would hold the wrapper and read as set even when the wrapper is empty;
// this way a std::function made from it takes the callback it holds.
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Whether Instantiate is copying components right now (main thread only).
class InstantiateCopy {
 public:
  InstantiateCopy() { ++depth_; }
  ~InstantiateCopy() { --depth_; }
  InstantiateCopy(const InstantiateCopy&) = delete;
  InstantiateCopy& operator=(const InstantiateCopy&) = delete;
  static bool active() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

template <class T>
class NotCopied {
 public:
  NotCopied() = default;
  template <class U, class = std::enable_if_t<std::is_constructible_v<T, U&&> &&
                                              !std::is_same_v<std::decay_t<U>, NotCopied>>>
  NotCopied(U&& value) : value_(std::forward<U>(value)) {}  // NOLINT: implicit, as the plain field
  NotCopied(const NotCopied& other) : value_(InstantiateCopy::active() ? T() : other.value_) {}
  NotCopied(NotCopied&&) = default;
  NotCopied& operator=(const NotCopied&) = default;
  NotCopied& operator=(NotCopied&&) = default;
  template <class U, class = std::enable_if_t<std::is_assignable_v<T&, U&&> &&
                                              !std::is_same_v<std::decay_t<U>, NotCopied>>>
  NotCopied& operator=(U&& value) {
    value_ = std::forward<U>(value);
    return *this;
  }

  T& get() { return value_; }
  const T& get() const { return value_; }
  operator T&() { return value_; }  // NOLINT
  operator const T&() const { return value_; }  // NOLINT
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  explicit operator bool() const { return static_cast<bool>(value_); }

 private:
  T value_{};
};

// NotCopied<T> for a field that is usually left empty (a component's rarely set callbacks):
// it takes one pointer until a value is set, and makes its T then.
template <class T>
class NotCopiedOnDemand {
 public:
  NotCopiedOnDemand() = default;
  template <class U, class = std::enable_if_t<std::is_constructible_v<T, U&&> &&
                                              !std::is_same_v<std::decay_t<U>, NotCopiedOnDemand>>>
  NotCopiedOnDemand(U&& value) : value_(std::make_unique<T>(std::forward<U>(value))) {}  // NOLINT: as the plain field
  NotCopiedOnDemand(const NotCopiedOnDemand& other)
      : value_(InstantiateCopy::active() || !other.value_ ? nullptr : std::make_unique<T>(*other.value_)) {}
  NotCopiedOnDemand(NotCopiedOnDemand&&) = default;
  NotCopiedOnDemand& operator=(const NotCopiedOnDemand& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  NotCopiedOnDemand& operator=(NotCopiedOnDemand&&) = default;
  template <class U, class = std::enable_if_t<std::is_assignable_v<T&, U&&> &&
                                              !std::is_same_v<std::decay_t<U>, NotCopiedOnDemand>>>
  NotCopiedOnDemand& operator=(U&& value) {
    get() = std::forward<U>(value);
    return *this;
  }

  // Makes the T when there is none yet; reads go through the const ones, which make nothing.
  T& get() {
    if (!value_) value_ = std::make_unique<T>();
    return *value_;
  }
  const T& get() const { return value_ ? *value_ : Empty(); }
  operator const T&() const { return get(); }  // NOLINT
  const T* operator->() const { return &get(); }
  explicit operator bool() const { return value_ && static_cast<bool>(*value_); }
  // Whether a T was made (for tests of what an empty field costs).
  bool holdsValue() const { return value_ != nullptr; }

 private:
  static const T& Empty() {
    static const T empty{};
    return empty;
  }
  std::unique_ptr<T> value_;
};

}  // namespace engine
