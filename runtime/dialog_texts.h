/*
 * Holds the wording of the exit and hint questions in twelve languages, as constants shared by the
 * files that include them.
 */
#pragma once
// The two questions of every room's yes/no dialog.
#include "runtime/languages.h"

namespace quov {

// A text is known by its position alone, so both tables keep the languages in the same order;
// moving a line in one would show it under another language.
inline constexpr Texts kExitQuestion = {
    "Exit to menu?",
    "Выйти в меню?",
    "Zum Menü gehen?",
    "¿Salir al menú?",
    "Quitter au menu?",
    "मेनू से बाहर निकलें?",
    "メニューに戻りますか？",
    "메뉴를 종료 하시겠습니까?",
    "Esci dal menu?",
    "Sair para o menu?",
    "退出菜单？",
    "ออกจากเมนู?",
};

inline constexpr Texts kHintQuestion = {
    "Watch video for a hint for this room?",
    "Посмотреть видео за подсказку для этой комнаты?",
    "Video ansehen für einen Hinweis für diesen Raum?",
    "¿Mira el video para obtener una pista de esta habitación?",
    "Regarder la vidéo pour un indice pour cette pièce?",
    "इस कमरे के लिए एक संकेत के लिए वीडियो देखें?",
    "この部屋のヒントをビデオで見る？",
    "이 방에 대한 힌트를 보려면 비디오를 보시겠습니까?",
    "Guarda il video per un suggerimento per questa stanza?",
    "Assista ao vídeo para obter uma dica para esta sala?",
    "观看视频以获取有关此房间的提示？",
    "ดูวิดีโอสำหรับคำแนะนำสำหรับห้องนี้หรือไม่?",
};

}  // namespace quov
