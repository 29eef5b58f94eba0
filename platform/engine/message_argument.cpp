/*
 * Records what sort of value a std::any holds, so that a call by name can tell whether a parameter
 * takes it and how to convert it. Classify probes the value once, when an argument is built;
 * assignments copy the recorded fields instead of probing again. AssignableTo and As read those
 * fields, so they have to describe what value_ holds.
 */
#include "engine/message_argument.h"

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine {
namespace {

template <class T>
bool Holds(const std::any& v) {
  return v.type() == typeid(T);
}

}  // namespace

MessageArgument& MessageArgument::operator=(const MessageArgument& other) {
  if (this == &other) return *this;
  value_ = other.value_;
  // value_ must be in place first: CopyKind ends by pointing text_ into this object's own value_,
  // not into the other's.
  CopyKind(other);
  return *this;
}

MessageArgument& MessageArgument::operator=(MessageArgument&& other) noexcept {
  if (this == &other) return *this;
  value_ = std::move(other.value_);
  CopyKind(other);
  return *this;
}

void MessageArgument::CopyKind(const MessageArgument& other) {
  kind_ = other.kind_;
  object_ = other.object_;
  signed_ = other.signed_;
  size_ = other.size_;
  signed_value_ = other.signed_value_;
  unsigned_value_ = other.unsigned_value_;
  floating_ = other.floating_;
  RebindText();
}

void MessageArgument::RebindText() {
  text_ = {};
  if (kind_ != Kind::Text) return;
  // any_cast matches the exact type, so each way of holding text is tried in turn; a null char
  // pointer reads as empty text.
  if (auto* s = std::any_cast<std::string>(&value_)) text_ = *s;
  else if (auto* v = std::any_cast<std::string_view>(&value_)) text_ = *v;
  else if (auto* c = std::any_cast<const char*>(&value_)) text_ = *c ? std::string_view(*c) : std::string_view();
  else if (auto* m = std::any_cast<char*>(&value_)) text_ = *m ? std::string_view(*m) : std::string_view();
}

void MessageArgument::Classify() {
  kind_ = Kind::Other;
  object_ = nullptr;
  const std::any& v = value_;
  if (!v.has_value()) return;
  if (Holds<std::nullptr_t>(v)) {
    kind_ = Kind::Null;
    return;
  }
  if (Holds<std::string>(v) || Holds<std::string_view>(v) || Holds<const char*>(v) || Holds<char*>(v)) {
    kind_ = Kind::Text;
    RebindText();
    return;
  }
  // Pointers to the engine's own classes, as callers that only hold a std::any pass them.
  auto object = [&](auto* tag) {
    using P = std::remove_pointer_t<decltype(tag)>;
    if (auto* p = std::any_cast<P*>(&v)) {
      kind_ = Kind::Object;
      // A null pointer of a known class still counts as Object, which lets it reach any pointer
      // parameter.
      object_ = *p;
      return true;
    }
    if (auto* p = std::any_cast<const P*>(&v)) {
      kind_ = Kind::Object;
      object_ = const_cast<P*>(*p);
      return true;
    }
    return false;
  };
  if (object(static_cast<Object*>(nullptr)) || object(static_cast<GameObject*>(nullptr)) ||
      object(static_cast<Component*>(nullptr)) || object(static_cast<Behaviour*>(nullptr)) ||
      object(static_cast<Transform*>(nullptr)))
    return;
  auto integer = [&](auto tag) {
    using T = decltype(tag);
    auto* p = std::any_cast<T>(&v);
    if (!p) return false;
    kind_ = Kind::Integer;
    signed_ = std::is_signed_v<T>;
    size_ = sizeof(T);
    if constexpr (std::is_signed_v<T>) signed_value_ = *p;
    else unsigned_value_ = *p;
    return true;
  };
  // bool is not listed, so it stays Other and reaches no number parameter. A uint32_t 7 is
  // recorded as unsigned with size 4: it fits int64_t (8 > 4) but not int (4 > 4 fails).
  if (integer(int{}) || integer(int64_t{}) || integer(uint32_t{}) || integer(uint64_t{}) || integer(short{}) ||
      integer(static_cast<unsigned short>(0)) || integer(static_cast<signed char>(0)) ||
      integer(static_cast<unsigned char>(0)) || integer(char{}) || integer(long{}) || integer(0ul) ||
      integer(0ll) || integer(0ull) || integer(char16_t{}) || integer(char32_t{}))
    return;
  if (auto* f = std::any_cast<float>(&v)) {
    kind_ = Kind::Floating;
    // The size keeps float and double apart, as both are stored as double: 4 fits a double
    // parameter, 8 does not fit a float.
    size_ = sizeof(float);
    floating_ = *f;
  } else if (auto* d = std::any_cast<double>(&v)) {
    kind_ = Kind::Floating;
    size_ = sizeof(double);
    floating_ = *d;
  }
}

}  // namespace engine
