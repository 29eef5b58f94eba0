#pragma once
// The argument of a call by method name (SendMessage, BroadcastMessage,
// animation events). A method gets it when its parameter can be assigned from
// it, as the engine's calls by name allow:
//   - the same type; anything for a std::any parameter;
//   - a pointer to an engine object for a parameter pointing to one of its
//     bases (the object's own type decides: a Component* that is a UIButton
//     reaches a UIButton* parameter); a null pointer for any pointer;
//   - a text (std::string, const char*, std::string_view) for std::string;
//   - a number for a wider number type (int to long, float or double; float
//     to double), never a narrowing one, and bool only to bool.
// An argument already wrapped in std::any keeps its type; pointers to the
// engine's own classes (Object, GameObject, Component, Behaviour, Transform)
// are recognised inside it.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/object.h"

namespace engine {

class MessageArgument {
 public:
  MessageArgument() = default;
  MessageArgument(const std::any& value) : value_(value) { Classify(); }  // NOLINT: implicit
  MessageArgument(std::any&& value) : value_(std::move(value)) { Classify(); }  // NOLINT
  template <class T, class D = std::decay_t<T>,
            class = std::enable_if_t<!std::is_same_v<D, MessageArgument> && !std::is_same_v<D, std::any>>>
  MessageArgument(T&& value) : value_(std::forward<T>(value)) {  // NOLINT: implicit, as any value passes
    if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
      kind_ = Kind::Object;
      object_ = const_cast<Object*>(static_cast<const Object*>(value));
    } else {
      Classify();
    }
  }

  MessageArgument(const MessageArgument& other) { *this = other; }
  MessageArgument(MessageArgument&& other) noexcept { *this = std::move(other); }
  MessageArgument& operator=(const MessageArgument& other);
  MessageArgument& operator=(MessageArgument&& other) noexcept;

  bool has_value() const { return value_.has_value(); }
  const std::type_info& type() const { return value_.type(); }
  // The value as given.
  const std::any& value() const { return value_; }

  // Whether a method whose parameter decays to P can take this argument.
  template <class P>
  bool AssignableTo() const {
    if constexpr (std::is_same_v<P, std::any>) {
      return true;
    } else {
      if (value_.type() == typeid(P)) return true;
      if constexpr (std::is_pointer_v<P>) {
        using Pointee = std::remove_pointer_t<P>;
        if (kind_ == Kind::Null || (kind_ == Kind::Object && !object_)) return true;
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<Pointee>>) {
          return kind_ == Kind::Object && dynamic_cast<Pointee*>(object_) != nullptr;
        } else if constexpr (std::is_const_v<Pointee>) {
          return value_.type() == typeid(std::remove_const_t<Pointee>*);
        } else {
          return false;
        }
      } else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>) {
        return kind_ == Kind::Text;
      } else if constexpr (std::is_same_v<P, bool>) {
        return false;  // only a bool itself, checked above
      } else if constexpr (std::is_integral_v<P>) {
        return kind_ == Kind::Integer && Widens(std::is_signed_v<P>, sizeof(P));
      } else if constexpr (std::is_floating_point_v<P>) {
        return (kind_ == Kind::Integer && sizeof(P) >= sizeof(float)) ||
               (kind_ == Kind::Floating && sizeof(P) >= size_);
      } else {
        return false;
      }
    }
  }

  // The argument as P for a call: a pointer into the argument when it holds a
  // P, else the converted value placed in `scratch`. Null when not assignable.
  template <class P>
  const P* As(std::optional<P>& scratch) const {
    if constexpr (std::is_same_v<P, std::any>) {
      return &value_;
    } else {
      if (const P* exact = std::any_cast<P>(&value_)) return exact;
      if (!AssignableTo<P>()) return nullptr;
      if constexpr (std::is_pointer_v<P>) {
        using Pointee = std::remove_pointer_t<P>;
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<Pointee>>) {
          scratch = kind_ == Kind::Object ? dynamic_cast<Pointee*>(object_) : nullptr;
        } else if constexpr (std::is_const_v<Pointee>) {
          scratch = kind_ == Kind::Null ? nullptr : *std::any_cast<std::remove_const_t<Pointee>*>(&value_);
        } else {
          scratch = nullptr;
        }
      } else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>) {
        scratch = P(text_);
      } else if constexpr (std::is_arithmetic_v<P>) {
        scratch = kind_ == Kind::Floating ? static_cast<P>(floating_)
                  : signed_           ? static_cast<P>(signed_value_)
                                      : static_cast<P>(unsigned_value_);
      }
      return scratch ? &*scratch : nullptr;
    }
  }

 private:
  enum class Kind { Other, Null, Object, Text, Integer, Floating };

  // Reads the kind of a value given as std::any (or as a plain value).
  void Classify();
  // Points text_ at the text inside value_ (after value_ moved).
  void RebindText();
  void CopyKind(const MessageArgument& other);
  // Whether an integer of this argument fits every value into the parameter.
  bool Widens(bool to_signed, size_t to_size) const {
    if (signed_ == to_signed) return to_size >= size_;
    return to_signed && to_size > size_;
  }

  std::any value_;
  Kind kind_ = Kind::Other;
  Object* object_ = nullptr;
  std::string_view text_;  // into value_
  bool signed_ = false;
  size_t size_ = 0;
  int64_t signed_value_ = 0;
  uint64_t unsigned_value_ = 0;
  double floating_ = 0;
};

}  // namespace engine
