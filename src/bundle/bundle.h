#pragma once
// The argument bag of the whole client: screens get their arguments in one,
// bus events carry one, queued UI actions and fights keep theirs in one.
// Keys are exact texts. Each entry remembers the type it was stored as. Reads
// are typed and never fail: a missing key or a value of another type gives
// the type's default.
//
// Plain values (integers, booleans, floats, vectors, enumerations, texts) are
// held by value and read back only as exactly their own type: an enumeration
// is not an integer, an int is not an int64 or a float. Objects are held by
// reference as std::shared_ptr and are shared with the caller; an object is
// read back as its own class or any public base class. Storing a null object
// (null shared_ptr, null pointer, empty std::function, null handle) removes
// the key.
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace bundle_detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsSharedClassPtr : std::false_type {};
template <class T>
struct IsSharedClassPtr<std::shared_ptr<T>> : std::is_class<T> {};

template <class T>
struct IsFunction : std::false_type {};
template <class R, class... A>
struct IsFunction<std::function<R(A...)>> : std::true_type {};

// Plain values stored as texts are kept as std::string.
template <class T>
using Stored = std::conditional_t<std::is_convertible_v<T, std::string_view> && !IsSharedPtr<T>::value &&
                                      !std::is_same_v<T, std::nullptr_t>,
                                  std::string, std::decay_t<T>>;

template <class T>
bool IsNull(const T& v) {
  if constexpr (IsSharedPtr<T>::value || std::is_pointer_v<T> || IsFunction<T>::value) {
    return !v;
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return true;
  } else if constexpr (std::is_class_v<T> && std::is_constructible_v<bool, const T&> &&
                       !std::is_convertible_v<const T&, bool>) {
    return !static_cast<bool>(v);  // weak handles and the like: explicit operator bool
  } else {
    return false;
  }
}

template <class T, class = void>
struct HasToStringMember : std::false_type {};
template <class T>
struct HasToStringMember<T, std::void_t<decltype(std::declval<const T&>().ToString())>> : std::true_type {};

// A free ToString(value) found by argument-dependent lookup (the engine's vectors).
template <class T, class = void>
struct HasToStringFree : std::false_type {};
template <class T>
struct HasToStringFree<T, std::void_t<decltype(ToString(std::declval<const T&>()))>> : std::true_type {};

template <class T, class = void>
struct IsStreamable : std::false_type {};
template <class T>
struct IsStreamable<T, std::void_t<decltype(std::declval<std::ostream&>() << std::declval<const T&>())>>
    : std::true_type {};

template <class T, class = void>
struct IsRange : std::false_type {};
template <class T>
struct IsRange<T, std::void_t<decltype(std::begin(std::declval<const T&>())),
                              decltype(std::end(std::declval<const T&>()))>> : std::true_type {};

std::string TypeName(const std::type_info& type);
std::string FloatText(double value, bool single);

// The text form of a value for logs.
template <class T>
std::string Text(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return FloatText(v, std::is_same_v<T, float>);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(v);
  } else if constexpr (IsSharedPtr<T>::value) {
    if (!v) return "null";
    using E = typename T::element_type;
    if constexpr (std::is_void_v<E>) {
      return "object";
    } else {
      return Text(*v);
    }
  } else if constexpr (HasToStringMember<T>::value) {
    return v.ToString();
  } else if constexpr (HasToStringFree<T>::value) {
    return ToString(v);
  } else if constexpr (IsRange<T>::value) {
    std::string out = "[";
    bool first = true;
    for (const auto& e : v) {
      if (!first) out += ", ";
      first = false;
      out += Text(e);
    }
    return out + "]";
  } else if constexpr (IsStreamable<T>::value) {
    std::ostringstream s;
    s << v;
    return s.str();
  } else {
    return TypeName(typeid(T));
  }
}

class HolderBase {
 public:
  virtual ~HolderBase() = default;
  virtual const std::type_info& type() const = 0;
  virtual const void* value() const = 0;
  virtual std::unique_ptr<HolderBase> Clone() const = 0;
  virtual std::string Text() const = 0;
  // For objects: throws the held pointer, so that a catch clause of a base
  // class pointer type can take it (the one portable run-time upcast from an
  // erased type). Plain values throw nothing and return false.
  virtual bool ThrowObject() const { return false; }
  virtual std::shared_ptr<const void> Owner() const { return nullptr; }
};

template <class T>
class Holder final : public HolderBase {
 public:
  explicit Holder(T v) : v_(std::move(v)) {}
  const std::type_info& type() const override { return typeid(T); }
  const void* value() const override { return &v_; }
  std::unique_ptr<HolderBase> Clone() const override { return std::make_unique<Holder>(v_); }
  std::string Text() const override { return bundle_detail::Text(v_); }
  bool ThrowObject() const override {
    if constexpr (IsSharedClassPtr<T>::value) {
      throw v_.get();
    }
    return false;
  }
  std::shared_ptr<const void> Owner() const override {
    if constexpr (IsSharedPtr<T>::value) {
      return v_;
    } else {
      return nullptr;
    }
  }

 private:
  T v_;
};

}  // namespace bundle_detail

class Bundle {
 public:
  Bundle() = default;
  Bundle(const Bundle& other);
  Bundle& operator=(const Bundle& other);
  Bundle(Bundle&&) noexcept = default;
  Bundle& operator=(Bundle&&) noexcept = default;

  template <class T>
  Bundle& setValue(std::string_view key, T&& value) {
    using S = bundle_detail::Stored<T>;
    removeValue(key);
    if constexpr (std::is_same_v<S, std::string> && std::is_pointer_v<std::remove_cvref_t<T>>) {
      if (value == nullptr) return *this;  // a null text is a null object
    }
    S stored(std::forward<T>(value));
    if (bundle_detail::IsNull<S>(stored)) return *this;
    mDict.push_back({std::string(key), std::make_unique<bundle_detail::Holder<S>>(std::move(stored))});
    return *this;
  }

  // The value under `key` when it is a T (for objects: a shared_ptr to the
  // stored class or one of its bases); otherwise T's default.
  template <class T>
  T getValue(std::string_view key) const {
    const Entry* e = Find(key);
    if (e == nullptr) {
      if (missedRead_) (*missedRead_)(key, Missed::Read);
      return T{};
    }
    if (e->holder->type() == typeid(T)) return *static_cast<const T*>(e->holder->value());
    if constexpr (bundle_detail::IsSharedPtr<T>::value) {
      using E = typename T::element_type;
      if constexpr (std::is_class_v<E>) {
        try {
          e->holder->ThrowObject();
        } catch (E* p) {
          return T(std::const_pointer_cast<void>(e->holder->Owner()), p);
        } catch (...) {
        }
      }
    }
    if (missedRead_) (*missedRead_)(key, Missed::Mistyped);
    return T{};
  }

  bool contains(std::string_view key) const;
  // The declared type of the entry, or null when there is none.
  const std::type_info* getTypeOf(std::string_view key) const;
  Bundle& removeValue(std::string_view key);
  size_t size() const { return mDict.size(); }

  // "[Bundle] : {key:value,key:value}"
  std::string ToString() const;

  // How a key the bundle lacks was come to: read (getValue gives the type's default), asked
  // after (contains, getTypeOf), as a screen does before it reads a key it may do without, or
  // read as a type it was not stored as (the default again).
  enum class Missed { Read, Asked, Mistyped };
  // Told each key the bundle lacks that is read or asked after, or read as another type: how
  // the gallery finds what a screen's opener left out. The game sets none; a copy keeps it.
  using MissedReadHook = std::function<void(std::string_view key, Missed how)>;
  void setMissedReadHook(MissedReadHook hook);

 private:
  struct Entry {
    std::string key;
    std::unique_ptr<bundle_detail::HolderBase> holder;
  };
  const Entry* Find(std::string_view key) const;

  // Few keys per bag: a vector in insertion order beats a map here.
  std::vector<Entry> mDict;
  std::shared_ptr<const MissedReadHook> missedRead_;
};

using BundlePtr = std::shared_ptr<Bundle>;
