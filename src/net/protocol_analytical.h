#pragma once
// The receive table: for each server message id, the message type its body is
// decoded as and the handler that applies it. Handlers take the concrete type:
//
//   table.Register<module_core::PBMsgTimeVerifyRes>(1068, [](uint16_t id, const auto& res) { ... });
//
// The first registration of an id wins; a frame whose id has no entry is logged
// and dropped. A registration needs the generated header of its type.
//
// A row holds no code of its message type: the message is made from the type's
// default instance and decoded through the message base, and only a cast back to
// the type is compiled per registration (about 300 of them), so that the table
// costs the handler files next to nothing to compile. A function, or a lambda
// that captures nothing, is kept as a plain pointer; a handler with state goes
// into one std::function over the message base.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace google::protobuf {
class Message;
}

// The handler of a message of type T.
template <class T>
using MsgCallBackWithT = void (*)(uint16_t protocolId, const std::shared_ptr<T>& data);

class ProtocolAnalytical {
 public:
  explicit ProtocolAnalytical(uint16_t id) : protocolId(id) {}
  virtual ~ProtocolAnalytical() = default;
  virtual uint16_t GetProtocolId() const { return protocolId; }
  // Consumes one frame body of `Analyzinglenght` bytes at `startPos`.
  virtual void AnalyzingContext(const uint8_t* receiveBuffer, int startPos, int Analyzinglenght) = 0;
  // The full name of the decoded type; empty when there is none.
  virtual std::string TypeName() const = 0;

 protected:
  uint16_t protocolId;
};

namespace net_detail {

using MessagePtr = std::shared_ptr<google::protobuf::Message>;
// Any handler function, kept as this type and cast back to its own before the call.
using AnyFunction = void (*)();
// Calls `handler` with the message cast back to the row's type. The message is
// moved into the typed pointer and back, which leaves its count as the handler left it.
using Caller = void (*)(AnyFunction handler, uint16_t protocolId, MessagePtr& message);
// A handler with state, over the message base, called the same way.
using Callable = std::function<void(uint16_t protocolId, MessagePtr& message)>;

template <class T, class F>
void CallTyped(F& handler, uint16_t protocolId, MessagePtr& message) {
  std::shared_ptr<T> typed = std::static_pointer_cast<T>(std::move(message));
  handler(protocolId, std::as_const(typed));
  message = std::move(typed);
}

template <class T>
void CallAs(AnyFunction handler, uint16_t protocolId, MessagePtr& message) {
  MsgCallBackWithT<T> typedHandler = reinterpret_cast<MsgCallBackWithT<T>>(handler);
  CallTyped<T>(typedHandler, protocolId, message);
}

}  // namespace net_detail

// The row of one id: decodes a body as its type and hands it to the handler.
class MessageAnalytical final : public ProtocolAnalytical {
 public:
  MessageAnalytical(uint16_t id, const google::protobuf::Message& prototype, net_detail::Caller caller,
                    net_detail::AnyFunction function, net_detail::Callable callable);
  ~MessageAnalytical() override;

  void AnalyzingContext(const uint8_t* receiveBuffer, int startPos, int Analyzinglenght) override;
  std::string TypeName() const override;

 private:
  const google::protobuf::Message* prototype_;
  net_detail::Caller caller_;
  net_detail::AnyFunction function_;
  net_detail::Callable callable_;
  // The last message decoded, decoded into again unless its handler kept it.
  net_detail::MessagePtr spare_;
};

// Stands in for an id that has no entry: logs and drops the body.
class NoneAnalytical final : public ProtocolAnalytical {
 public:
  explicit NoneAnalytical(uint16_t id) : ProtocolAnalytical(id) {}
  uint16_t GetProtocolId() const override { return 0; }
  void AnalyzingContext(const uint8_t*, int, int) override;
  std::string TypeName() const override { return {}; }
};

class ReceiveTable {
 public:
  ReceiveTable();
  ~ReceiveTable();

  // False when the id already has an entry (the new one is dropped). A null
  // handler decodes the body and calls nothing.
  template <class T>
  bool Register(uint16_t protocolId, MsgCallBackWithT<T> handler) {
    return Add(protocolId, T::default_instance(), &net_detail::CallAs<T>,
               reinterpret_cast<net_detail::AnyFunction>(handler), nullptr);
  }
  template <class T, class F>
    requires(!std::convertible_to<F, MsgCallBackWithT<T>>)
  bool Register(uint16_t protocolId, F&& handler) {
    return Add(protocolId, T::default_instance(), nullptr, nullptr,
               [f = std::forward<F>(handler)](uint16_t id, net_detail::MessagePtr& message) mutable {
                 net_detail::CallTyped<T>(f, id, message);
               });
  }

  ProtocolAnalytical* Find(uint16_t protocolId) const;

  // Decodes the body and calls the handler, or logs an id without an entry.
  // A handler that throws is logged; the frame counts as consumed either way.
  void Dispatch(uint16_t protocolId, const uint8_t* buffer, int startPos, int length) const;

  size_t size() const { return entries_.size(); }

 private:
  bool Add(uint16_t protocolId, const google::protobuf::Message& prototype, net_detail::Caller caller,
           net_detail::AnyFunction function, net_detail::Callable callable);

  // Rows live in the map's nodes: one allocation a row (the table has some 300).
  // Mutable: a row keeps its spare message between frames.
  mutable std::unordered_map<uint16_t, MessageAnalytical> entries_;
};
