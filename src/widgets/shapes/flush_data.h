#pragma once
// A ring buffer of fixed capacity that keeps the last values added: index 0 is
// the newest, 1 the one before, and so on; entries never written read as T's
// default.
#include <stdexcept>
#include <vector>

template <class T>
class _FlushData {
 public:
  explicit _FlushData(int capacity) : mDatas(static_cast<size_t>(capacity > 0 ? capacity : 0)) {}

  int length() const { return static_cast<int>(mDatas.size()); }
  // Overwrites the oldest value once the buffer is full.
  void add(const T& value) {
    if (mDatas.empty()) return;
    mCurZero = mCurZero == 0 ? length() - 1 : mCurZero - 1;
    mDatas[static_cast<size_t>(mCurZero)] = value;
  }
  const T& operator[](int i) const {
    if (i < 0 || i >= length()) throw std::out_of_range("index out of range");
    return mDatas[static_cast<size_t>((i + mCurZero) % length())];
  }

 private:
  std::vector<T> mDatas;
  int mCurZero = 0;
};
