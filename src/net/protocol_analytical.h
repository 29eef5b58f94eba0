#pragma once
// The receive table: for each server message id, the message type its body is
// decoded as and the handler that applies it. Handlers take the concrete type:
//
//   table.Register<module_core::PBMsgTimeVerifyRes>(1068, [](uint16_t id, auto res) { ... });
//
// The first registration of an id wins; a frame whose id has no entry is logged
// and dropped. A registration needs the generated header of its type.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/debug.h"

namespace google::protobuf {
class Message;
}

template <class T>
using MsgCallBackWithT = std::function<void(uint16_t protocolId, const std::shared_ptr<T>& data)>;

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
// Parses `bytes` into `message` as it lies in the buffer; false (logged) when it
// is not a valid encoding.
bool ParseBody(google::protobuf::Message& message, const uint8_t* bytes, int length, uint16_t id);
}  // namespace net_detail

template <class T>
class ProtocolAnalyticalWithT final : public ProtocolAnalytical {
 public:
  ProtocolAnalyticalWithT(uint16_t id, MsgCallBackWithT<T> cb) : ProtocolAnalytical(id), callback(std::move(cb)) {}

  void AnalyzingContext(const uint8_t* receiveBuffer, int startPos, int Analyzinglenght) override {
    // The last message decoded is decoded into again unless its handler kept it; taken
    // out while in use, so a handler that dispatches a frame of its own type gets another.
    std::shared_ptr<T> message = std::move(spare_);
    if (!message) message = std::make_shared<T>();
    if (net_detail::ParseBody(*message, receiveBuffer + startPos, Analyzinglenght, protocolId) && callback)
      callback(protocolId, message);
    if (message.use_count() == 1) spare_ = std::move(message);
  }
  std::string TypeName() const override { return T::descriptor()->full_name(); }

  MsgCallBackWithT<T> callback;

 private:
  std::shared_ptr<T> spare_;
};

// Stands in for an id that has no entry: logs and drops the body.
class NoneAnalytical final : public ProtocolAnalytical {
 public:
  explicit NoneAnalytical(uint16_t id) : ProtocolAnalytical(id) {}
  uint16_t GetProtocolId() const override { return 0; }
  void AnalyzingContext(const uint8_t*, int, int) override {
    engine::Debug::Log("Can't analyze this data!    " + std::to_string(protocolId));
  }
  std::string TypeName() const override { return {}; }
};

class ReceiveTable {
 public:
  // False when the id already has an entry (the new one is dropped).
  template <class T>
  bool Register(uint16_t protocolId, MsgCallBackWithT<T> callback) {
    if (entries_.count(protocolId) != 0) return false;
    entries_.emplace(protocolId, std::make_unique<ProtocolAnalyticalWithT<T>>(protocolId, std::move(callback)));
    return true;
  }

  ProtocolAnalytical* Find(uint16_t protocolId) const {
    auto it = entries_.find(protocolId);
    return it == entries_.end() ? nullptr : it->second.get();
  }

  // Decodes the body and calls the handler, or logs an id without an entry.
  // A handler that throws is logged; the frame counts as consumed either way.
  void Dispatch(uint16_t protocolId, const uint8_t* buffer, int startPos, int length) const;

  size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<uint16_t, std::unique_ptr<ProtocolAnalytical>> entries_;
};
