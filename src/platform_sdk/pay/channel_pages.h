#pragma once
// Installs the pay centre's six pages in `PayPageMakers()`: tab 0 Alipay,
// 1 prepaid phone card, 2 UnionPay, 3 game card, 4 MO9, then the records.
namespace platform_sdk {
void InstallChannelPages();
}
