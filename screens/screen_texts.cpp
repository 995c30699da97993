/*
 * Supplies the wording of the consent, menu, story and promotion screens. A table holds one entry
 * per language and the position alone says which: English, Russian, German, Spanish, French,
 * Hindi, Japanese, Korean, Italian, Portuguese, Chinese, Thai. Callers choose an entry by language
 * code through pick(), and the menu also reads entry 0 directly as its English text. Texts that
 * exist only in Russian and English are separate constants, chosen by functions of the promotion
 * screens.
 */
#include "screens/screen_texts.h"

namespace quov::texts {

// One literal per line here, so the line number within the table is the position: the ninth line
// is Italian. An entry inserted or dropped in the middle would give every later language its
// neighbour's text.
const Texts kConsentTitle = {
    "Personalize Your Ad Experience",
    "Персонализируйте свою рекламу",
    "Personalisieren Sie Ihre Anzeigen",
    "Personaliza tus anuncios",
    "Personnalisez vos annonces",
    "अपने विज्ञापनों को निजीकृत करें",
    "広告をパーソナライズ",
    "광고를 맞춤 설정",
    "Personalizza i tuoi annunci",
    "Personalize seus anúncios",
    "个性化您的广告",
    "ปรับเปลี่ยนโฆษณาในแบบของคุณ",
};

// Neighbouring literals without a comma join into one string, so each entry runs over three to
// five lines and ends at its comma. A comma lost between two entries would merge two languages and
// move the rest up by one. The service's name stands twice in each entry; in German, Spanish and
// Italian the second mention is split between two literals, so a search for the whole name finds
// only the first.
const Texts kConsentBody = {
    "The adverts in this game are personalised through the Duskfield Ads service. Duskfield Ads "
    "and its partners may collect and process personal data (device identifiers, location, "
    "demographic and interest data) to fit the adverts to you. With your consent you will see "
    "adverts that they judge more relevant to you.",
    "Реклама в этой игре персонализируется через сервис Duskfield Ads. Duskfield Ads и его "
    "партнёры могут собирать и обрабатывать персональные данные (идентификаторы устройства, "
    "местоположение, демографические данные и интересы), чтобы подбирать рекламу для вас. С "
    "вашим согласием вы будете видеть рекламу, которую они считают более подходящей для вас.",
    "Die Werbung in diesem Spiel wird über den Dienst Duskfield Ads personalisiert. Duskfield "
    "Ads und seine Partner können personenbezogene Daten (Gerätekennungen, Standort, "
    "demografische Daten und Interessen) erheben und verarbeiten, um die Werbung auf Sie "
    "abzustimmen. Mit Ihrer Zustimmung sehen Sie Werbung, die sie für Sie als relevanter "
    "einschätzen.",
    "Los anuncios de este juego se personalizan a través del servicio Duskfield Ads. Duskfield "
    "Ads y sus socios pueden recopilar y procesar datos personales (identificadores del "
    "dispositivo, ubicación, datos demográficos y de intereses) para adaptar los anuncios a ti. "
    "Con tu consentimiento verás anuncios que ellos consideran más relevantes para ti.",
    "Les annonces de ce jeu sont personnalisées par le service Duskfield Ads. Duskfield Ads et "
    "ses partenaires peuvent collecter et traiter des données personnelles (identifiants de "
    "l'appareil, localisation, données démographiques et centres d'intérêt) afin d'adapter les "
    "annonces à vous. Avec votre accord, vous verrez des annonces qu'ils jugent plus pertinentes "
    "pour vous.",
    "इस गेम के विज्ञापन Duskfield Ads सेवा के माध्यम से निजीकृत किए जाते हैं। Duskfield Ads और उसके "
    "साझेदार आपके लिए विज्ञापन चुनने हेतु व्यक्तिगत डेटा (डिवाइस पहचानकर्ता, स्थान, जनसांख्यिकीय और "
    "रुचि संबंधी डेटा) एकत्र और संसाधित कर सकते हैं। आपकी सहमति से आपको ऐसे विज्ञापन दिखेंगे जिन्हें वे "
    "आपके लिए अधिक प्रासंगिक मानते हैं।",
    "このゲームの広告は、広告サービス Duskfield Ads を通じてパーソナライズされます。Duskfield Ads "
    "とそのパートナーは、あなたに合った広告を表示するために、個人データ（デバイス識別子、位置情報、"
    "属性データ、興味・関心データ）を収集・処理することがあります。同意すると、あなたにより関連性が"
    "高いと判断された広告が表示されます。",
    "이 게임의 광고는 광고 서비스 Duskfield Ads를 통해 맞춤 설정됩니다. Duskfield Ads와 그 "
    "파트너는 광고를 회원님에게 맞추기 위해 개인 데이터(기기 식별자, 위치, 인구통계 및 관심사 "
    "데이터)를 수집하고 처리할 수 있습니다. 동의하시면 회원님과 더 관련성이 높다고 판단되는 광고가 "
    "표시됩니다.",
    "Gli annunci di questo gioco sono personalizzati tramite il servizio Duskfield Ads. Duskfield "
    "Ads e i suoi partner possono raccogliere e trattare dati personali (identificatori del "
    "dispositivo, posizione, dati demografici e di interesse) per adattare gli annunci a te. Con "
    "il tuo consenso vedrai annunci che ritengono più pertinenti per te.",
    "Os anúncios deste jogo são personalizados através do serviço Duskfield Ads. A Duskfield Ads "
    "e os seus parceiros podem recolher e tratar dados pessoais (identificadores do dispositivo, "
    "localização, dados demográficos e de interesses) para adaptar os anúncios a você. Com o seu "
    "consentimento, você verá anúncios que eles consideram mais relevantes para você.",
    "本游戏的广告通过广告服务 Duskfield Ads 进行个性化。Duskfield Ads 及其合作伙伴可能会收集和处理"
    "个人数据（设备标识符、位置、人口统计和兴趣数据），以便为您提供合适的广告。同意后，您将看到他们"
    "认为与您更相关的广告。",
    "โฆษณาในเกมนี้ปรับให้เหมาะกับคุณผ่านบริการ Duskfield Ads โดย Duskfield Ads และพันธมิตรอาจเก็บรวบรวม"
    "และประมวลผลข้อมูลส่วนบุคคล (ตัวระบุอุปกรณ์ ตำแหน่ง ข้อมูลประชากรและความสนใจ) "
    "เพื่อปรับโฆษณาให้เหมาะกับคุณ เมื่อคุณยินยอม คุณจะได้เห็นโฆษณาที่พวกเขาเห็นว่าเกี่ยวข้องกับคุณมากขึ้น",
};

// A caption that names the privacy policy in brackets. The Japanese and Chinese entries use
// full-width brackets, which belong to their script and need no space before them.
const Texts kConsentPrivacy = {
    "Learn more (privacy policy)",
    "Узнать больше (политика конфиденциальности)",
    "Erfahren Sie mehr (Datenschutzerklärung)",
    "Obtenga más información (política de privacidad)",
    "En savoir plus (politique de confidentialité)",
    "अधिक जानें (गोपनीयता नीति)",
    "詳細（プライバシーポリシー）",
    "자세한 정보 (개인 정보 보호 정책)",
    "Scopri di più (informativa sulla privacy)",
    "Saiba mais (política de privacidade)",
    "了解更多信息（隐私政策）",
    "ค้นหาเพิ่มเติม (นโยบายความเป็นส่วนตัว)",
};

// The age is written into the sentence in every language, so changing it takes twelve edits. The
// Russian, German and other entries that continue on a second line need the space at the end of
// the first, or two words would run together.
const Texts kConsentAge = {
    "By agreeing, you confirm that you are over 16 and want to see personalised adverts.",
    "Соглашаясь, вы подтверждаете, что вам больше 16 лет и вы хотите видеть персонализированную "
    "рекламу.",
    "Mit Ihrer Zustimmung bestätigen Sie, dass Sie älter als 16 Jahre sind und personalisierte "
    "Werbung sehen möchten.",
    "Al aceptar, confirmas que tienes más de 16 años y que quieres ver anuncios personalizados.",
    "En acceptant, vous confirmez avoir plus de 16 ans et vouloir des annonces personnalisées.",
    "सहमति देकर आप पुष्टि करते हैं कि आपकी आयु 16 वर्ष से अधिक है और आप निजीकृत विज्ञापन देखना चाहते हैं।",
    "同意することで、あなたが16歳以上であり、パーソナライズされた広告を希望することを確認します。",
    "동의하면 16세 이상이며 맞춤 광고를 원한다는 것을 확인하게 됩니다.",
    "Accettando confermi di avere più di 16 anni e di voler ricevere annunci personalizzati.",
    "Ao concordar, você confirma que tem mais de 16 anos e deseja ver anúncios personalizados.",
    "同意即表示您确认已年满16岁以上，并希望看到个性化广告。",
    "การยินยอมถือเป็นการยืนยันว่าคุณมีอายุมากกว่า 16 ปีและต้องการโฆษณาที่ปรับให้เหมาะกับคุณ",
};

// Read row by row, four to a line: the second line begins with French, position 4, and the third
// with Italian, position 8. The column spacing is only for the eye.
const Texts kConsentYes = {
    "Yes, i agree",        "Да, я согласен",  "Ja ich bin einverstanden", "Sí estoy de acuerdo",
    "Oui je suis d'accord", "हाँ मैं सहमत हूँ",  "はい私は同意する",         "그래, 난 동의",
    "si, sono d'accordo",  "sim eu concordo", "是的我同意",               "ใช่ฉันเห็นด้วย",
};

// Three to a line, unlike the table above: the lines begin with English, Spanish, Japanese and
// Portuguese, positions 0, 3, 6 and 9. Matching a yes to its no means counting positions, not
// lines.
const Texts kConsentNo = {
    "No I do not agree",           "Нет, я не согласен",     "Nein, ich stimme nicht zu",
    "No, no estoy de acuerdo",     "Non je ne suis pas d'accord", "नहीं मैं सहमत नहीं हूं",
    "いいえ、同意しません",        "아니요 동의하지 않습니다", "No, non sono d'accordo",
    "Não, eu não concordo",        "不，我不同意",           "ไม่ฉันไม่เห็นด้วย",
};

// Six to a line, with Japanese opening the second. The menu sets these at size 34 and shrinks any
// that exceed the frame's inner panel, about 275 by 60 units, so a longer translation costs size
// and not layout.
const Texts kMenuPlay = {
    "PLAY", "ИГРАТЬ", "ABSPIELEN", "JUGAR", "JOUER", "खेल",
    "演奏する", "플레이", "GIOCARE", "TOQUE", "玩", "เล่น",
};
// Capitals are typed into the entries; the menu code shown with them does not change case, so a
// new translation has to bring its own.
const Texts kMenuMoreGames = {
    "MORE GAMES", "ЕЩЕ ИГРЫ", "MEHR SPIELE", "MÁS JUEGOS", "PLUS DE JEUX", "और खेल",
    "他のゲーム", "더 많은 게임", "PIÙ GIOCHI", "MAIS JOGOS", "更多游戏", "เกมมากขึ้น",
};
// The French entry, at 19 characters, is the longest of the three frame labels and so a likely one
// to be set smaller. The labels are fitted one by one, so it does not affect the size of the other
// two.
const Texts kMenuWalkthrough = {
    "WALKTHROUGH", "ПРОХОЖДЕНИЕ", "DURCHFLUTUNG", "CAMINATA", "PROCÉDURE PAS À PAS", "पैसेज",
    "ウォークスルー", "워크 로크", "PASSAGGIO", "PASSAGEM", "步行", "เกมส์",
};
// Stands beside the download icon and is held to 400 by 40 units, starting from size 18. It has no
// line breaks of its own, and any added here would count against the 40 units of height.
const Texts kMenuPromo = {
    "Download our other scary game!",
    "Скачай нашу другую страшную игру!",
    "Lade unser anderes Gruselspiel herunter!",
    "¡Descarga nuestro otro juego de terror!",
    "Télécharge notre autre jeu d'horreur !",
    "हमारा दूसरा डरावना गेम डाउनलोड करें!",
    "もうひとつのホラーゲームをダウンロード！",
    "우리의 다른 공포 게임을 받아 보세요!",
    "Scarica il nostro altro gioco horror!",
    "Baixe o nosso outro jogo de terror!",
    "下载我们的另一款恐怖游戏！",
    "ดาวน์โหลดเกมสยองขวัญเกมอื่นของเรา!",
};

// The number is part of each entry because its place differs: it follows the word in English,
// precedes it in Korean and sits inside the Chinese phrase. Joining a word and a digit in code
// could not produce all of these.
const Texts kPart1 = {
    "Part 1", "Часть 1", "Teil 1", "Parte 1", "Partie 1", "भाग 1",
    "パート1", "1 부", "Parte 1", "Parte 1", "第1部分", "ส่วนที่ 1",
};
// Spanish, Italian and Portuguese read alike here, as in the tables for the other parts. The
// repeats must stay, since each fills its own language's position.
const Texts kPart2 = {
    "Part 2", "Часть 2", "Teil 2", "Parte 2", "Partie 2", "भाग 2",
    "パート2", "2 부", "Parte 2", "Parte 2", "第2部分", "ส่วนที่ 2",
};
// Differs from the two tables above in the digit alone, so a correction to the wording of one part
// normally belongs in all three.
const Texts kPart3 = {
    "Part 3", "Часть 3", "Teil 3", "Parte 3", "Partie 3", "भाग 3",
    "パート3", "3 부", "Parte 3", "Parte 3", "第3部分", "ส่วนที่ 3",
};

// The narrator speaks in the first person about the house and its traps. The entries contain no
// line breaks; the splits in the source are only for line length, and the text reaches the player
// as one paragraph unless the display wraps it.
const Texts kIntro = {
    "I think I am losing my mind. I no longer recognise my own house: its rooms seem to have "
    "been shuffled. How do I get out of a house full of traps?",
    "Кажется, я схожу с ума. Я больше не узнаю свой собственный дом: его комнаты будто "
    "перепутались. Как выбраться из дома, полного ловушек?",
    "Ich glaube, ich verliere den Verstand. Ich erkenne mein eigenes Haus nicht wieder: Seine "
    "Zimmer scheinen durcheinandergeraten. Wie komme ich aus einem Haus voller Fallen heraus?",
    "Creo que me estoy volviendo loco. Ya no reconozco mi propia casa: sus habitaciones parecen "
    "revueltas. ¿Cómo salgo de una casa llena de trampas?",
    "Je crois que je deviens fou. Je ne reconnais plus ma propre maison : ses pièces semblent "
    "mélangées. Comment sortir d'une maison pleine de pièges ?",
    "मुझे लगता है कि मैं पागल हो रहा हूँ। मैं अब अपना ही घर नहीं पहचानता: इसके कमरे जैसे आपस में उलझ गए हैं। "
    "जालों से भरे इस घर से मैं कैसे बाहर निकलूँ?",
    "気が狂いそうだ。もう自分の家がわからない、部屋がめちゃくちゃに入れ替わっているようだ。"
    "罠だらけのこの家から、どうやって抜け出せばいいのか？",
    "미쳐 버릴 것 같다. 더 이상 내 집을 알아볼 수 없다, 방들이 뒤죽박죽 섞여 버린 것 같다. "
    "함정으로 가득한 이 집에서 어떻게 빠져나가야 할까?",
    "Credo di impazzire. Non riconosco più la mia stessa casa: le sue stanze sembrano "
    "mescolate. Come esco da una casa piena di trappole?",
    "Acho que estou enlouquecendo. Já não reconheço a minha própria casa: os seus cômodos "
    "parecem embaralhados. Como saio de uma casa cheia de armadilhas?",
    "我觉得自己快要疯了。我再也认不出自己的家，房间好像全都被打乱了。我该如何逃出这座布满陷阱的房子？",
    "ฉันคิดว่าฉันกำลังจะเสียสติ ฉันจำบ้านของตัวเองไม่ได้อีกแล้ว ห้องต่าง ๆ ดูเหมือนจะสลับกันไปหมด "
    "ฉันจะออกจากบ้านที่เต็มไปด้วยกับดักนี้ได้อย่างไร?",
};

// The second passage moves to the hospital. Hindi, Japanese, Korean, Chinese and Thai fit in one
// literal each, while the other seven entries take two, so the table has more lines than
// languages; count commas, not lines, to find a position.
const Texts kIntro2 = {
    "It is like a nightmare! Today they told me there had been an accident! I came to the "
    "hospital as fast as I could!",
    "Это как кошмарный сон! Сегодня мне сообщили, что произошёл несчастный случай! Я примчался в "
    "больницу так быстро, как только мог!",
    "Es ist wie ein Albtraum! Heute hat man mir gesagt, dass es einen Unfall gegeben hat! Ich "
    "bin so schnell ich konnte ins Krankenhaus gekommen!",
    "¡Es como una pesadilla! ¡Hoy me dijeron que había habido un accidente! ¡Vine al hospital lo "
    "más rápido que pude!",
    "C'est comme un cauchemar ! Aujourd'hui, on m'a dit qu'il y avait eu un accident ! Je suis "
    "venu à l'hôpital aussi vite que j'ai pu !",
    "यह किसी बुरे सपने जैसा है! आज मुझे बताया गया कि एक दुर्घटना हुई है! मैं जितनी जल्दी हो सका, अस्पताल आ गया!",
    "まるで悪夢のようだ！今日、事故があったと知らされた！できるだけ急いで病院に来た！",
    "마치 악몽 같다! 오늘 사고가 있었다는 소식을 들었다! 나는 최대한 빨리 병원으로 달려왔다!",
    "È come un incubo! Oggi mi hanno detto che c'è stato un incidente! Sono venuto in ospedale "
    "più in fretta che potevo!",
    "É como um pesadelo! Hoje me disseram que houve um acidente! Vim para o hospital o mais "
    "rápido que pude!",
    "这就像一场噩梦！今天有人告诉我发生了事故！我以最快的速度赶到了医院！",
    "มันเหมือนฝันร้าย! วันนี้มีคนบอกฉันว่าเกิดอุบัติเหตุขึ้น! ฉันรีบมาที่โรงพยาบาลให้เร็วที่สุดเท่าที่จะทำได้!",
};

// The invitation of info1, which has no translation because that screen sends players outside the
// Russian-speaking group on to the menu. Six paragraphs are separated by blank lines, and these
// count in the height that must fit above the link button: another paragraph may make the whole
// text smaller.
const std::string_view kInfo1Ru =
    "Друзья, вступайте в нашу группу!\n\n"
    "Для этого достаточно одного нажатия на кнопку.\n\n"
    "В группе мы обсуждаем наши прошлые игры.\n\n"
    "Там же мы рассказываем о наших будущих играх.\n\n"
    "Предлагайте свои идеи, и, может быть, следующая игра будет вашей!\n\n"
    "Заходите, мы не кусаемся... почти.";

// Serves every code outside the Russian-speaking group, so a German or Japanese player reads
// English on this screen. It also supplies the first text the screen is created with, before the
// one for the player's language replaces it.
const std::string_view kInfo2En =
    "FRIENDS, DOWNLOAD OUR OTHER HORROR GAME!\n\n"
    "Meet the famous monsters of horror stories face to face.\n\n"
    "Tap the icon to download it!";
// Chosen for the whole group that isRussianSpeaking() accepts: "kk" and "ro" get this text as well
// as "ru". It keeps the same three paragraphs as the English one.
const std::string_view kInfo2Ru =
    "ДРУЗЬЯ, СКАЧАЙТЕ НАШУ ДРУГУЮ СТРАШНУЮ ИГРУ!\n\n"
    "Встретьтесь лицом к лицу с известными чудовищами страшных историй.\n\n"
    "Нажмите на иконку, чтобы скачать её!";
// The views refer to string literals, which last as long as the program, so the functions can
// return them without copying; the screen makes its own string from the result.
const std::string_view kInfo3En =
    "FRIENDS, DOWNLOAD OUR FUNNY GAME!\n\n"
    "Fight back with a rubber chicken, a frying pan and other silly weapons.\n\n"
    "Tap the icon to download it!";
// The closing line speaks of an icon, which agrees with the picture button in this screen's row of
// the table. If that picture becomes a worded button, both languages need a new last line.
const std::string_view kInfo3Ru =
    "ДРУЗЬЯ, СКАЧАЙТЕ НАШУ ВЕСЁЛУЮ ИГРУ!\n\n"
    "Отбивайтесь резиновой курицей, сковородкой и другим смешным оружием.\n\n"
    "Нажмите на иконку, чтобы скачать её!";
// Like its neighbours, a heading in capitals, one line about the game and a line saying what to
// tap, parted by "\n\n". The first two literals carry the breaks, so a paragraph added at the end
// needs one put after the present last line.
const std::string_view kInfo4En =
    "OUR NEW FUNNY GAME IS OUT!\n\n"
    "Simple one-finger controls and lots of upgrades to unlock.\n\n"
    "Tap the icon to download it!";
// Kept next to its English counterpart because the two are edited together: nothing in the code
// checks that they say the same.
const std::string_view kInfo4Ru =
    "НАША НОВАЯ ВЕСЁЛАЯ ИГРА УЖЕ ВЫШЛА!\n\n"
    "Простое управление одним пальцем и много улучшений.\n\n"
    "Нажмите на иконку, чтобы скачать её!";

// The one promotion text in all twelve languages, chosen by pick() and not by the Russian-speaking
// test, so "uk" is looked up as a code of its own here. Each entry is three literals, the first
// two ending in a blank line. Straight quotes around the title need a backslash, as in English or
// Korean; the languages with their own marks, such as Russian, German or Japanese, do not. The
// title itself stays in Latin letters throughout.
const Texts kInfo5 = {
    "FRIENDS, DOWNLOAD OUR NEW HORROR GAME \"RABBIT HOLE\", MADE IN THE STYLE OF QUOVAND!\n\n"
    "It is full of traps, and a frightening clown is waiting for you.\n\n"
    "Tap the icon to download it!",
    "ДРУЗЬЯ, СКАЧАЙТЕ НАШУ НОВУЮ СТРАШНУЮ ИГРУ «RABBIT HOLE» В СТИЛЕ QUOVAND!\n\n"
    "В ней множество ловушек, а вас поджидает жуткий клоун.\n\n"
    "Нажмите на иконку, чтобы скачать её!",
    "FREUNDE, LADET UNSER NEUES HORRORSPIEL „RABBIT HOLE“ IM STIL VON QUOVAND HERUNTER!\n\n"
    "Es steckt voller Fallen, und ein furchterregender Clown wartet auf euch.\n\n"
    "Tippt auf das Symbol, um es herunterzuladen!",
    "¡AMIGOS, DESCARGAD NUESTRO NUEVO JUEGO DE TERROR «RABBIT HOLE», AL ESTILO DE QUOVAND!\n\n"
    "Está lleno de trampas y un payaso aterrador os espera.\n\n"
    "¡Toca el icono para descargarlo!",
    "AMIS, TÉLÉCHARGEZ NOTRE NOUVEAU JEU D'HORREUR « RABBIT HOLE », DANS LE STYLE DE QUOVAND !\n\n"
    "Il est plein de pièges, et un clown effrayant vous attend.\n\n"
    "Touchez l'icône pour le télécharger !",
    "दोस्तों, Quovand की शैली में बना हमारा नया डरावना गेम \"RABBIT HOLE\" डाउनलोड करें!\n\n"
    "इसमें ढेरों जाल हैं, और एक डरावना जोकर आपका इंतज़ार कर रहा है।\n\n"
    "डाउनलोड करने के लिए आइकन पर टैप करें!",
    "みんな、QUOVAND のスタイルで作った新作ホラーゲーム「RABBIT HOLE」をダウンロードしてね！\n\n"
    "罠がいっぱいで、恐ろしいピエロがあなたを待っている。\n\n"
    "アイコンをタップしてダウンロード！",
    "친구들, QUOVAND 스타일로 만든 새 공포 게임 \"RABBIT HOLE\"을 받아 보세요!\n\n"
    "수많은 함정과 무시무시한 광대가 여러분을 기다립니다.\n\n"
    "아이콘을 눌러 다운로드하세요!",
    "AMICI, SCARICATE IL NOSTRO NUOVO GIOCO HORROR \"RABBIT HOLE\", NELLO STILE DI QUOVAND!\n\n"
    "È pieno di trappole e un clown spaventoso vi aspetta.\n\n"
    "Tocca l'icona per scaricarlo!",
    "AMIGOS, BAIXEM O NOSSO NOVO JOGO DE TERROR \"RABBIT HOLE\", NO ESTILO DE QUOVAND!\n\n"
    "Está cheio de armadilhas, e um palhaço assustador espera por vocês.\n\n"
    "Toque no ícone para baixá-lo!",
    "朋友们，快来下载我们以 QUOVAND 风格制作的新恐怖游戏《RABBIT HOLE》！\n\n"
    "游戏中布满陷阱，还有一个可怕的小丑在等着你。\n\n"
    "点击图标即可下载！",
    "เพื่อน ๆ ดาวน์โหลดเกมสยองขวัญเกมใหม่ของเรา \"RABBIT HOLE\" ในสไตล์ QUOVAND กันเถอะ!\n\n"
    "เกมนี้เต็มไปด้วยกับดัก และมีตัวตลกน่ากลัวรอคุณอยู่\n\n"
    "แตะที่ไอคอนเพื่อดาวน์โหลด!",
};

}  // namespace quov::texts
