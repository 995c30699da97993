#pragma once
// The front-end screens' texts, each in the order of kLanguages (en, ru, ge, sp, fr,
// hi, ja, ko, it, po, ch, ta).
#include <string_view>

#include "runtime/languages.h"

namespace quov::texts {

// The consent screens. The advertising service's name as the body names it.
inline constexpr std::string_view kAdServiceName = "Duskfield Ads";
extern const Texts kConsentTitle, kConsentBody, kConsentPrivacy, kConsentAge, kConsentYes,
    kConsentNo;
// gdpr2 has en and ru only; other codes show empty texts.
inline constexpr std::string_view kExitEn = "Exit";
inline constexpr std::string_view kExitRu = "Выход";

// The menu.
extern const Texts kMenuPlay, kMenuMoreGames, kMenuWalkthrough, kMenuPromo;
inline constexpr std::string_view kMenuCredit =
    "© 2019 Quovand Games   ·   Music: \"Spirit of the Dead\" by Quovand Games";
inline constexpr std::string_view kGroupCaptions[3] = {
    "Вступай В Нашу Группу!!!",
    "Предложите Новую Игру В Нашей Группе",
    "Напиши Как Улучшить Игру В Нашей Группе",
};

// The chapter chooser's labels.
extern const Texts kPart1, kPart2, kPart3;
inline constexpr std::string_view kPart3English = "Part 3\n\nCOMMING SOON";

// The story screens.
extern const Texts kIntro, kIntro2;
inline constexpr std::string_view kIntro3En =
    "— Father, how could you kill those people? They were not to blame for anything!\n"
    "Farewell, father.";
inline constexpr std::string_view kIntro3Ru =
    "— Отец, как ты мог убить этих людей? Они ни в чём не были виноваты!\n"
    "Прощай, отец.";

// The cross-promotion screens.
extern const std::string_view kInfo1Ru;
extern const std::string_view kInfo2En, kInfo2Ru, kInfo3En, kInfo3Ru, kInfo4En, kInfo4Ru;
extern const Texts kInfo5;

}  // namespace quov::texts
