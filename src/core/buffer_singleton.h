#pragma once
// One large, reused array per element type for image code: allocated once,
// Count marks how much is in use, so clearing without a reset costs nothing.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

template <class T, class U>
class BufferSingleton {
 public:
  static U& Instance() {
    if (!mInstance) mInstance = std::make_unique<U>();
    return *mInstance;
  }

  int capacity() const { return static_cast<int>(mBuffer.size()); }
  int Count() const { return mCount; }
  // Throws std::out_of_range("invalid buffer count : <value>") outside 0..capacity.
  void SetCount(int value) {
    if (value < 0 || value > capacity()) throw std::out_of_range("invalid buffer count : " + std::to_string(value));
    mCount = value;
  }

  // Element access within Count (not the whole array).
  T& operator[](int i) {
    check_capacity(i);
    return mBuffer[static_cast<size_t>(i)];
  }
  const T& operator[](int i) const {
    check_capacity(i);
    return mBuffer[static_cast<size_t>(i)];
  }

  void Add(const T& item) {
    SetCount(mCount + 1);
    mBuffer[static_cast<size_t>(mCount - 1)] = item;
  }

  void Clear(bool clearData) {
    mCount = 0;
    if (clearData) std::fill(mBuffer.begin(), mBuffer.end(), mZero);
  }

  // The whole array, for code that fills it directly.
  T* buffer() { return mBuffer.data(); }

 protected:
  BufferSingleton(int capacity, T zero) : mBuffer(static_cast<size_t>(capacity), zero), mZero(zero) {}

 private:
  void check_capacity(int i) const {
    if (i < 0 || i >= mCount) throw std::out_of_range("index out of range : " + std::to_string(i));
  }

  static inline std::unique_ptr<U> mInstance;
  std::vector<T> mBuffer;
  int mCount = 0;
  T mZero;
};
