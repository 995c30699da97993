#pragma once
// Addresses and keys that a release build sets. The links open only when they are
// https addresses; the advertising key is handed to the service and never logged.
#include <string_view>

namespace quov::config {

inline constexpr std::string_view LINK_PRIVACY = "https://example.org/quovand/privacy";
inline constexpr std::string_view LINK_SITE = "https://example.org/quovand";
inline constexpr std::string_view LINK_DEVELOPER = "https://example.org/quovand/store/developer";
inline constexpr std::string_view LINK_WALKTHROUGH = "https://example.org/quovand/walkthrough";
inline constexpr std::string_view LINK_GROUP = "https://example.org/quovand/group";
inline constexpr std::string_view LINK_INFO2 = "https://example.org/quovand/store/game2";
inline constexpr std::string_view LINK_INFO3 = "https://example.org/quovand/store/game3";
inline constexpr std::string_view LINK_INFO4 = "https://example.org/quovand/store/game4";
inline constexpr std::string_view LINK_INFO5 = "https://example.org/quovand/store/game5";
// The game's own store page, sent with the garden secret's screenshot.
inline constexpr std::string_view LINK_STORE = "https://example.org/quovand/store/game1";

// 48 lower-case hexadecimal digits; a placeholder until the service issues one.
inline constexpr std::string_view AD_APP_KEY = "0123456789abcdef0123456789abcdef0123456789abcdef";

}  // namespace quov::config
