#pragma once

#include <QString>

namespace lumora::reg {

// The hive a key path is taken under. The store holds the current user's only.
enum class Hive { CurrentUser };
inline constexpr Hive HKEY_CURRENT_USER = Hive::CurrentUser;

// Value kinds, numbered as the registry numbers them.
namespace RegKind {
inline constexpr int String = 1;
inline constexpr int ExpandString = 2;
inline constexpr int Binary = 3;
inline constexpr int Dword = 4;
}  // namespace RegKind

// Result codes, numbered as the registry numbers them; 0 is success.
namespace RegCode {
inline constexpr long Success = 0;
inline constexpr long FileNotFound = 2;
inline constexpr long AccessDenied = 5;
inline constexpr long InvalidHandle = 6;
inline constexpr long InvalidParameter = 87;
inline constexpr long IoFailed = 1016;
// What a read of a value of a kind other than string or number gives.
inline constexpr long UnhandledKind = -1;
}  // namespace RegCode

// An open key: what open and create hand back. A default one is the
// invalid handle a failed open leaves; reads and writes through it fail.
struct RegKey {
    QString path;  // folded form, the store's identity of the key
    bool open = false;
};

}  // namespace lumora::reg
