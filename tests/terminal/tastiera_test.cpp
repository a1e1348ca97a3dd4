/*
 * Feeds the key decoder the byte sequences that terminals send and compares the key records that
 * come out with the expected ones. One table of rows drives two paths: single calls of Decodifica,
 * and all rows joined and pushed through a Decodificatore in pieces. In the queue tests Aggiungi
 * stores bytes, Prossimo with false takes the keys that are already certain, and Prossimo with
 * true settles the rest as if no byte will follow. Further tests cover malformed input, terminal
 * replies, random bytes, a full queue and modifiers read from a Linux console, for which a fake
 * source is set before any bytes are added.
 */
#include "platform/posix/tastiera.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace tastiera;

constexpr uint32_t C = CtrlSinistro;
constexpr uint32_t A = AltSinistro;
constexpr uint32_t S = TastoShift;
// The value lies outside the range of a char, so it cannot clash with an expected character. Zero
// would not do as the marker, because the Alt+X rows really expect a zero character.
constexpr int Qualsiasi = -1000;  // the character is not looked at

struct Caso {
  const char *nome;
  // A std::string, since a key can be the NUL byte; such a row needs the constructor with a
  // length, as in std::string("\0", 1). Where a hex escape is followed by a hex digit the literal
  // is split in two, because "\x1b3" would be read as one escape.
  std::string byte;
  uint16_t vk;
  uint32_t stato;
  // An int and not a char, so that Qualsiasi fits beside the real characters. A row that leaves it
  // out gets only its key code and modifiers checked.
  int carattere = Qualsiasi;
};

// Records are compared as text, so a failed check prints the whole key at once. Each modifier is
// reduced to 0 or 1 through its mask, so which bit of the mask was set makes no difference.
std::string Descrivi(const RecordInput &r) {
  char testo[96];
  std::snprintf(testo, sizeof testo, "vk=0x%02X ctrl=%d alt=%d shift=%d char=%d", r.codice_virtuale,
                (r.stato_controllo & TastiCtrl) != 0, (r.stato_controllo & TastiAlt) != 0,
                (r.stato_controllo & TastoShift) != 0, r.carattere);
  return testo;
}

// Builds the record that the row describes and prints it through Descrivi, so that both sides of
// the comparison have the same format.
std::string Atteso(const Caso &c) {
  RecordInput r{};
  r.codice_virtuale = c.vk;
  r.stato_controllo = c.stato;
  // The zero for Qualsiasi is a mere filler: the character part is cut off again below.
  r.carattere = c.carattere == Qualsiasi ? 0 : static_cast<char>(c.carattere);
  std::string d = Descrivi(r);
  // Erases from " char=" to the end, which works only while Descrivi writes the character last.
  // The row for Alt+F4 becomes "vk=0x73 ctrl=0 alt=1 shift=0".
  if (c.carattere == Qualsiasi) d.erase(d.find(" char="));
  return d;
}

// Takes the row as well as the record, because the row decides whether the character is dropped;
// both texts must be cut alike or they could not match.
std::string Ottenuto(const Caso &c, const RecordInput &r) {
  std::string d = Descrivi(r);
  if (c.carattere == Qualsiasi) d.erase(d.find(" char="));
  return d;
}

// Every key of the key table, as xterm with modifyOtherKeys, kitty with its keyboard protocol,
// and legacy terminals send it; and the record a Windows console gives for it.
const std::vector<Caso> &Casi() {
  // Static, so the rows outlive the call and the stream test can keep pointers to them. That test
  // also joins the rows end to end, so a row must be complete by itself: a lone ESC would merge
  // with the row after it, which is why it has a test of its own. For the same reason the lone
  // byte 0xE9, which could begin a UTF-8 character, is followed by an x.
  static const std::vector<Caso> casi = {
      // xterm, modifyOtherKeys 2
      {"xterm Ctrl+Enter", "\x1b[27;5;13~", VkInvio, C, '\n'},
      {"xterm Ctrl+Shift+Enter", "\x1b[27;6;13~", VkInvio, C | S},
      {"xterm Ctrl+1", "\x1b[27;5;49~", VkCifra(1), C},
      {"xterm Ctrl+Shift+1", "\x1b[27;6;33~", VkCifra(1), C | S},
      {"xterm Ctrl+2", "\x1b[27;5;50~", VkCifra(2), C},
      {"xterm Ctrl+Shift+2", "\x1b[27;6;64~", VkCifra(2), C | S},
      {"xterm Ctrl+A", "\x1b[27;5;97~", VkLettera('A'), C, 0x01},
      {"xterm Ctrl+Shift+A", "\x1b[27;6;65~", VkLettera('A'), C | S, 0x01},
      {"xterm Ctrl+P", "\x1b[27;5;112~", VkLettera('P'), C},
      {"xterm Ctrl+M", "\x1b[27;5;109~", VkLettera('M'), C, 0x0D},
      {"xterm Ctrl+Shift+M", "\x1b[27;6;77~", VkLettera('M'), C | S},
      {"xterm Ctrl+Delete", "\x1b[3;5~", VkCancella, C},
      {"xterm Ctrl+Shift+Delete", "\x1b[3;6~", VkCancella, C | S},
      {"xterm Ctrl+=", "\x1b[27;5;61~", VkPiu, C},
      {"xterm Ctrl++", "\x1b[27;6;43~", VkPiu, C | S},
      {"xterm Ctrl+-", "\x1b[27;5;45~", VkMeno, C},
      {"xterm Ctrl+Alt+1", "\x1b[27;7;49~", VkCifra(1), C | A},
      {"xterm Alt+F4", "\x1b[1;3S", VkF(4), A},
      {"xterm Alt+N", "\x1b[27;3;110~", VkLettera('N'), A, 'n'},
      {"xterm Alt+S", "\x1b[27;3;115~", VkLettera('S'), A, 's'},
      {"xterm Alt+5", "\x1b[27;3;53~", VkCifra(5), A, '5'},
      {"xterm Alt+X leaves as Alt+F4", "\x1b[27;3;120~", VkF(4), A, 0},
      {"xterm Shift+F4", "\x1b[1;2S", VkF(4), S},
      {"xterm Ctrl+F4", "\x1b[1;5S", VkF(4), C},
      {"xterm F8", "\x1b[19~", VkF(8), 0},
      {"xterm F12", "\x1b[24~", VkF(12), 0},
      {"xterm F5", "\x1b[15~", VkF(5), 0},
      {"xterm F9", "\x1b[20~", VkF(9), 0},
      {"xterm Home", "\x1b[H", VkInizio, 0},
      {"xterm Shift+Home", "\x1b[1;2H", VkInizio, S},
      {"xterm End", "\x1b[F", VkFine, 0},
      {"xterm Up", "\x1b[A", VkSu, 0},
      {"xterm Down", "\x1b[B", VkGiu, 0},
      {"xterm Ctrl+Z", "\x1b[27;5;122~", VkLettera('Z'), C},
      // kitty, flags 1 (disambiguate)
      {"kitty Ctrl+Enter", "\x1b[13;5u", VkInvio, C, '\n'},
      {"kitty Ctrl+Shift+Enter", "\x1b[13;6u", VkInvio, C | S},
      {"kitty Ctrl+1", "\x1b[49;5u", VkCifra(1), C},
      {"kitty Ctrl+Shift+1", "\x1b[49;6u", VkCifra(1), C | S},
      {"kitty Ctrl+numpad 1", "\x1b[57400;5u", VkTastierino(1), C},
      {"kitty Ctrl+Shift+numpad 2", "\x1b[57401;6u", VkTastierino(2), C | S},
      {"kitty Ctrl+Shift+2", "\x1b[50;6u", VkCifra(2), C | S},
      {"kitty Ctrl+A", "\x1b[97;5u", VkLettera('A'), C, 0x01},
      {"kitty Ctrl+Shift+P", "\x1b[112;6u", VkLettera('P'), C | S},
      {"kitty Ctrl+M", "\x1b[109;5u", VkLettera('M'), C},
      {"kitty Ctrl+numpad +", "\x1b[57413;5u", VkAggiungi, C},
      {"kitty Ctrl+numpad -", "\x1b[57412;5u", VkSottrai, C},
      {"kitty Ctrl+=", "\x1b[61;5u", VkPiu, C},
      {"kitty Ctrl+-", "\x1b[45;5u", VkMeno, C},
      {"kitty Ctrl+Delete", "\x1b[3;5~", VkCancella, C},
      {"kitty Ctrl+Break", "\x1b[57362;5u", VkInterruzione, C},
      {"kitty Alt+N", "\x1b[110;3u", VkLettera('N'), A, 'n'},
      {"kitty Alt+Shift+N", "\x1b[110;4u", VkLettera('N'), A | S, 'N'},
      {"kitty Alt+1", "\x1b[49;3u", VkCifra(1), A, '1'},
      {"kitty Alt+numpad 4", "\x1b[57403;3u", VkTastierino(4), A},
      {"kitty Alt+F4", "\x1b[1;3S", VkF(4), A},
      {"kitty Alt+X leaves as Alt+F4", "\x1b[120;3u", VkF(4), A, 0},
      {"kitty Ctrl+Alt+X stays X", "\x1b[120;7u", VkLettera('X'), C | A},
      {"kitty F3", "\x1b[13~", VkF(3), 0},
      {"kitty Escape", "\x1b[27u", VkEscape, 0},
      {"kitty numpad 7", "\x1b[57406u", VkTastierino(7), 0, '7'},
      {"kitty key release is no key press, then a", "\x1b[97;1:3ua", VkLettera('A'), 0, 'a'},
      // legacy forms
      {"Enter", "\r", VkInvio, 0, '\r'},
      {"Backspace", "\x7f", VkBackspace, 0, '\b'},
      {"Backspace as ^H", "\b", VkBackspace, 0, '\b'},
      {"e", "e", VkLettera('E'), 0, 'e'},
      {"4", "4", VkCifra(4), 0, '4'},
      {"t", "t", VkLettera('T'), 0, 't'},
      {"T", "T", VkLettera('T'), S, 'T'},
      {"+ is Shift+=", "+", VkPiu, S, '+'},
      {"! is Shift+1", "!", VkCifra(1), S, '!'},
      {": is Shift+;", ":", VkPuntoEVirgola, S, ':'},
      {"space", " ", VkSpazio, 0, ' '},
      {"Ctrl+A", "\x01", VkLettera('A'), C, 0x01},
      {"Ctrl+P", "\x10", VkLettera('P'), C, 0x10},
      {"Ctrl+C", "\x03", VkLettera('C'), C, 0x03},
      {"Ctrl+Space", std::string("\0", 1), VkSpazio, C},
      {"Tab", "\t", VkTab, 0, '\t'},
      {"Shift+Tab", "\x1b[Z", VkTab, S},
      {"Alt+n", "\x1bn", VkLettera('N'), A, 'n'},
      {"Alt+s", "\x1bs", VkLettera('S'), A, 's'},
      {"Alt+x leaves as Alt+F4", "\x1bx", VkF(4), A, 0},
      {"Alt+3",
       "\x1b"
       "3",
       VkCifra(3), A, '3'},
      {"Alt+Enter", "\x1b\r", VkInvio, A},
      {"Alt+F4 as ESC and SS3", "\x1b\x1bOS", VkF(4), A},
      {"Alt+Up as ESC and CSI", "\x1b\x1b[A", VkSu, A},
      {"SS3 F1", "\x1bOP", VkF(1), 0},
      {"SS3 F4", "\x1bOS", VkF(4), 0},
      {"SS3 Up", "\x1bOA", VkSu, 0},
      {"SS3 Home", "\x1bOH", VkInizio, 0},
      {"SS3 End", "\x1bOF", VkFine, 0},
      {"Linux console F1", "\x1b[[A", VkF(1), 0},
      {"Linux console Home", "\x1b[1~", VkInizio, 0},
      {"Linux console End", "\x1b[4~", VkFine, 0},
      {"rxvt Ctrl+Delete", "\x1b[3^", VkCancella, C},
      {"rxvt Shift+Home", "\x1b[7$", VkInizio, S},
      {"old xterm Ctrl+Up", "\x1b[5A", VkSu, C},
      {"numpad 1 in application mode", "\x1bOq", VkTastierino(1), 0, '1'},
      {"numpad + in application mode", "\x1bOk", VkAggiungi, 0, '+'},
      // 8-bit controls: one byte, or the code point in UTF-8
      {"8-bit CSI Up",
       "\x9b"
       "A",
       VkSu, 0},
      {"8-bit CSI Ctrl+Enter",
       "\x9b"
       "13;5u",
       VkInvio, C, '\n'},
      {"UTF-8 CSI Ctrl+Delete",
       "\xc2\x9b"
       "3;5~",
       VkCancella, C},
      {"8-bit SS3 F1",
       "\x8f"
       "P",
       VkF(1), 0},
      {"UTF-8 e acute", "\xc3\xa9", 0, 0, static_cast<char>(0xE9)},
      {"8-bit character before ASCII", "\xe9x", 0, 0, static_cast<char>(0xE9)},
      {"character outside the code page", "\xe2\x82\xac", 0, 0, '?'},
  };
  return casi;
}

// Calls Decodifica directly with false as its last argument, so a row passes only if its bytes
// settle the key without waiting for more.
TEST(Decodificatore, OgniFormaDiOgniTastoDaIlSuoRecord) {
  for (const Caso &c : Casi()) {
    SCOPED_TRACE(c.nome);
    const auto *p = reinterpret_cast<const unsigned char *>(c.byte.data());
    // Bytes that are no key (a release) come first in one case: skip them as the queue would.
    Risultato r = Decodifica(p, c.byte.size(), false);
    size_t usati = 0;
    while (r.esito == Esito::Scartato) {
      usati += r.consumati;
      r = Decodifica(p + usati, c.byte.size() - usati, false);
    }
    ASSERT_EQ(r.esito, Esito::Tasto);
    EXPECT_EQ(r.record.tipo_evento, EventoTastiera);
    EXPECT_NE(r.record.tasto_premuto, 0);
    EXPECT_EQ(Ottenuto(c, r.record), Atteso(c));
    // A complete sequence needs no timeout; the 8-bit case leaves its ASCII byte behind.
    if (c.byte != "\xe9x") {
      // Counts the discarded bytes too. In the key release row the release takes 9 bytes and the
      // "a" after it 1, which gives the row's 10.
      EXPECT_EQ(usati + r.consumati, c.byte.size());
    }
  }
}

// Decodes a byte stream handed over in pieces of `pezzo` bytes, settling only at the end.
std::vector<RecordInput> DecodificaFlusso(const std::string &byte, size_t pezzo) {
  // Plays the part of a program that reads a terminal: after each piece it takes the keys that are
  // certain, and the decoder has to keep an unfinished sequence until the next piece. The piece
  // size must not be zero, or the loop would not advance.
  Decodificatore d;
  std::vector<RecordInput> record;
  RecordInput r;
  const auto *p = reinterpret_cast<const unsigned char *>(byte.data());
  for (size_t i = 0; i < byte.size(); i += pezzo) {
    size_t n = std::min(pezzo, byte.size() - i);
    // A piece has to fit in the queue as a whole. When the caller passes the full length as piece
    // size, the entire stream must therefore stay within Capacita.
    EXPECT_EQ(d.Aggiungi(p + i, n), n);
    while (d.Prossimo(r, false)) record.push_back(r);
  }
  while (d.Prossimo(r, true)) record.push_back(r);
  // After settling, nothing may remain queued, not even the start of a sequence that was never
  // finished.
  EXPECT_FALSE(d.InSospeso());
  return record;
}

TEST(Decodificatore, UnFlussoDiTastiDaOgniTastoInOrdineComunqueArrivi) {
  std::string flusso;
  std::vector<const Caso *> attesi;
  for (const Caso &c : Casi()) {
    flusso += c.byte;
    attesi.push_back(&c);
    // This row yields two keys, 0xE9 and x, so a null entry is added to keep the expected list in
    // step with the records.
    if (c.byte == "\xe9x") attesi.push_back(nullptr);  // the x that follows
  }
  // Pieces of one byte cut every sequence at every possible point, 2 and 7 shift the cuts across
  // the rows, and the last size delivers the stream in one go.
  for (size_t pezzo : {size_t{1}, size_t{2}, size_t{7}, flusso.size()}) {
    SCOPED_TRACE("pieces of " + std::to_string(pezzo));
    const std::vector<RecordInput> record = DecodificaFlusso(flusso, pezzo);
    // Must stop the test on a mismatch: the loop below indexes attesi by record number, and one
    // lost or extra key would shift all later comparisons.
    ASSERT_EQ(record.size(), attesi.size());
    for (size_t i = 0; i < record.size(); ++i) {
      if (attesi[i] == nullptr) {
        EXPECT_EQ(record[i].carattere, 'x');
        continue;
      }
      SCOPED_TRACE(attesi[i]->nome);
      EXPECT_EQ(Ottenuto(*attesi[i], record[i]), Atteso(*attesi[i]));
    }
  }
}

TEST(Decodificatore, UnEscDaSoloAspettaIlTimeoutPoiEEscape) {
  const unsigned char esc[] = {0x1B};
  // ESC may still be the start of a longer sequence, so without the timeout the decoder must ask
  // for more instead of reporting Escape.
  EXPECT_EQ(Decodifica(esc, 1, false).esito, Esito::Incompleto);
  Risultato r = Decodifica(esc, 1, true);
  ASSERT_EQ(r.esito, Esito::Tasto);
  EXPECT_EQ(r.record.codice_virtuale, VkEscape);
  EXPECT_EQ(r.record.stato_controllo, 0u);

  // ESC and one more byte cut short: Alt with that key.
  const unsigned char esc_o[] = {0x1B, 'O'};
  EXPECT_EQ(Decodifica(esc_o, 2, false).esito, Esito::Incompleto);
  r = Decodifica(esc_o, 2, true);
  ASSERT_EQ(r.esito, Esito::Tasto);
  EXPECT_EQ(r.record.codice_virtuale, VkLettera('O'));
  // ESC O also introduces the SS3 keys. Once no byte follows it is read as Alt with the letter,
  // and the capital O brings Shift with it.
  EXPECT_EQ(r.record.stato_controllo, AltSinistro | TastoShift);
}

// When a byte cannot belong to the sequence, what came before it is dropped and decoding starts
// again at that byte. In "\x1b[12\x1b[Ab" the first CSI goes, ESC [ A is still the Up key with
// character 0, and b follows, hence the expected "\0b". A well-formed sequence with an unknown
// final byte is different: its final byte goes with it, so only the b of "\x1b[99;5Xb" is left.
TEST(Decodificatore, DopoUnaSequenzaMalformataIByteSeguentiNonSiPerdono) {
  struct Malformato {
    const char *nome;
    std::string byte;
    std::string caratteri;  // the characters of the keys that must come out, in order
  } casi[] = {
      {"control byte inside a CSI",
       "\x1b[1;5\x01"
       "a",
       "\x01"
       "a"},
      {"ESC inside a CSI", "\x1b[12\x1b[Ab", std::string("\0b", 2)},
      {"unknown final", "\x1b[99;5Xb", "b"},
      {"a terminal's report", "\x1b[?1;2cc", "c"},
      {"parameters after an intermediate", "\x1b[ 1qd", "1qd"},
      {"Linux console form without F key", "\x1b[[ze", "ze"},
      {"UTF-8 lead then ASCII",
       "\xc3"
       "f",
       "\xc3"
       "f"},
      {"SS3 without key", "\x1bOzg", "Ozg"},
      // cut after its first 38 parameter bytes; the other 22 are keys of their own
      {"overlong CSI", "\x1b[" + std::string(60, '1') + "\x01h", std::string(22, '1') + "\x01h"},
  };
  for (const Malformato &m : casi) {
    SCOPED_TRACE(m.nome);
    std::string caratteri;
    // Keys without a character add a NUL to the text, so they count in the comparison and cannot
    // slip through unseen.
    for (const RecordInput &r : DecodificaFlusso(m.byte, 1)) caratteri += r.carattere;
    EXPECT_EQ(caratteri, m.caratteri);
  }
}

// The keys that come out of a stream, compactly: a printable character as itself, any other key
// as <vk>.
std::string Tasti(const std::vector<RecordInput> &record) {
  std::string testo;
  for (const RecordInput &r : record) {
    const unsigned char c = static_cast<unsigned char>(r.carattere);
    // Large enough for a 16-bit code: "<FFFF>" takes six characters and the terminating NUL.
    char vk[8];
    std::snprintf(vk, sizeof vk, "<%02X>", r.codice_virtuale);
    testo += c >= 0x20 && c < 0x7F ? std::string(1, r.carattere) : std::string(vk);
  }
  return testo;
}

// Replies of a terminal (OSC, DCS, APC, PM, SOS strings, 8-bit controls) are no keys: none of
// their bytes comes out, however the reads split them, and the key after them is whole.
struct CasoTasti {
  const char *nome;
  std::string byte;
  std::string tasti;  // what comes out, as Tasti writes it
};

// The limits follow from a maximum of 1024 bytes for one string. ESC ] with 1020 letters and BEL
// makes 1023 and is dropped whole; ESC ] with 1030 letters makes 1032, so the last 8 letters come
// out as keys. A 0x9C byte ends a string only when it stands as a control: inside a UTF-8
// character, as in "\xe2\x9c\x9c", it must be passed over.
TEST(Decodificatore, LeStringheDelTerminaleSiScartanoIntere) {
  // What comes out includes the "e" typed after the reply.
  const CasoTasti casi[] = {
      {"OSC with BEL", "\x1b]0;t\x07", "e"},
      {"OSC with ST", "\x1b]11;rgb:0000/0000/0000\x1b\\", "e"},
      {"OSC holding UTF-8 text with a 0x9C byte", "\x1b]lcaf\xc3\xa9 \xe2\x9c\x9c\x1b\\", "e"},
      {"DCS", "\x1bP>|xterm(379)\x1b\\", "e"},
      {"DCS ended by BEL", "\x1bP1$r0m\x07", "e"},
      {"APC", "\x1b_Gi=31;OK\x1b\\", "e"},
      {"PM", "\x1b^private message\x1b\\", "e"},
      {"SOS", "\x1bXsome string\x1b\\", "e"},
      {"8-bit OSC with BEL",
       "\x9d"
       "0;t\x07",
       "e"},
      {"8-bit DCS with 8-bit ST",
       "\x90"
       "1$r0m\x9c",
       "e"},
      {"8-bit APC with ESC ST",
       "\x9f"
       "Gi=1\x1b\\",
       "e"},
      {"8-bit PM", "\x9ex\x9c", "e"},
      {"8-bit SOS", "\x98x\x9c", "e"},
      {"UTF-8 OSC with UTF-8 ST",
       "\xc2\x9d"
       "0;t\xc2\x9c",
       "e"},
      {"8-bit CSI report", "\x9b?1;2c", "e"},
      {"other C1 controls, ST alone among them", "\x85\x9c\xc2\x84", "e"},
      {"an ESC that is no ST ends the string and begins a key", "\x1b]0;t\x1b[A", "<26>e"},
      {"longest string still whole", "\x1b]" + std::string(1020, 'a') + "\x07", "e"},
      {"a string never ended takes 1024 bytes, the rest are keys", "\x1b]" + std::string(1030, 'a'),
       std::string(8, 'a') + "e"},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.nome);
    // The last size is one more than the reply, so that the reply and the "e" after it arrive in a
    // single read.
    for (size_t pezzo : {size_t{1}, size_t{2}, size_t{7}, c.byte.size() + 1}) {
      SCOPED_TRACE("pieces of " + std::to_string(pezzo));
      // The appended "e" shows where the decoder believes the reply ends: if it missed the end the
      // "e" would be swallowed, and if it stopped early bytes of the reply would appear before it.
      EXPECT_EQ(Tasti(DecodificaFlusso(c.byte + "e", pezzo)), c.tasti);
    }
  }
}

// A string cut short is dropped once no byte follows; its introducer alone was a key with Alt
// (Alt+Shift+X with Caps Lock on sends ESC X: it leaves, as Alt+X does).
TEST(Decodificatore, UnaStringaInterrottaSiScartaEIlSoloIntroduttoreEUnTasto) {
  // ESC with ], P or X has a second reading as Alt with that key, which applies when nothing
  // follows. The 8-bit introducer 0x9D has no such reading, so alone it yields nothing. "<73>" is
  // F4, written as a code because its character is not printable.
  const CasoTasti casi[] = {
      {"ESC X alone is Alt+Shift+X, which leaves", "\x1bX", "<73>"},
      {"ESC ] alone is Alt+]", "\x1b]", "]"},
      {"ESC P alone is Alt+Shift+P", "\x1bP", "P"},
      {"OSC without its end", "\x1b]0;tab", ""},
      {"8-bit OSC without its end",
       "\x9d"
       "0;t",
       ""},
      {"8-bit OSC alone", "\x9d", ""},
      {"OSC ending in the ESC of an ST", "\x1b]0;t\x1b", ""},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.nome);
    Decodificatore d;
    d.Aggiungi(reinterpret_cast<const unsigned char *>(c.byte.data()), c.byte.size());
    std::vector<RecordInput> record;
    RecordInput r;
    // Both readings are still open here, so the decoder must not give a key before it is told that
    // the wait is over.
    EXPECT_FALSE(d.Prossimo(r, false)) << "before the wait is over";
    while (d.Prossimo(r, true)) record.push_back(r);
    EXPECT_EQ(Tasti(record), c.tasti);
    EXPECT_FALSE(d.InSospeso());
    // The next key must be read afresh; a decoder that still believed itself inside the dropped
    // string would swallow this "e".
    const unsigned char dopo[] = "e";
    d.Aggiungi(dopo, 1);
    ASSERT_TRUE(d.Prossimo(r, false));
    EXPECT_EQ(r.carattere, 'e');
  }
}

TEST(Decodificatore, FlussiCasualiNonLoFermanoNeLoBloccano) {
  // A fixed seed makes each run produce the same streams, so a failure can be repeated.
  std::mt19937 caso(20270101);
  // Bytes that start and continue sequences, often: a uniform stream would rarely build one.
  const std::string alfabeto =
      "\x1b\x1b\x1b[[O;;:0123456789~u^$@ABCDHFPQRSZ?>a\r\x7f\x01\xc3\xa9\xe2\x82\xf0\x9f"
      "]]PX_\\\x07\x9b\x9c\x9d\xc2";
  for (int giro = 0; giro < 2000; ++giro) {
    // Lengths run from 0 to 199, so empty streams are tried as well.
    std::string flusso(caso() % 200, '\0');
    // About three bytes in four come from the alphabet, where repeated entries such as ESC are
    // drawn more often; the others can have any value from 0 to 255.
    for (char &c : flusso)
      c = caso() % 4 ? alfabeto[caso() % alfabeto.size()] : static_cast<char>(caso() & 0xFF);

    // Each step takes at least one byte and never more than it was given.
    const auto *p = reinterpret_cast<const unsigned char *>(flusso.data());
    for (size_t i = 0; i < flusso.size();) {
      const Risultato r = Decodifica(p + i, flusso.size() - i, true);
      // With the last argument true there is nothing left to wait for, so Incompleto would leave
      // the caller with no way to go on.
      ASSERT_NE(r.esito, Esito::Incompleto);
      // This check also keeps the loop finite, since i moves on only by what was consumed.
      ASSERT_GE(r.consumati, 1u);
      ASSERT_LE(r.consumati, flusso.size() - i);
      i += r.consumati;
    }

    // Once settled, the queue is empty and the next keys come through whole.
    Decodificatore d;
    RecordInput r;
    size_t fatto = 0;
    while (fatto < flusso.size()) {
      const size_t pezzo = std::min<size_t>(1 + caso() % 16, flusso.size() - fatto);
      // Advances by the count that Aggiungi accepted, not by the piece size, so a byte that did
      // not fit would be offered again in the next round.
      fatto += d.Aggiungi(p + fatto, pezzo);
      // A stream has at most 199 bytes, so 400 keys can only mean that the decoder returns keys
      // without using up input. The limit turns such an endless loop into a failure.
      for (int passi = 0; d.Prossimo(r, false); ++passi) ASSERT_LT(passi, 400);
    }
    for (int passi = 0; d.Prossimo(r, true); ++passi) ASSERT_LT(passi, 400);
    ASSERT_FALSE(d.InSospeso());
    const unsigned char seguito[] = "\x1b[13;5uq";
    // Leaves out the literal's closing NUL, which would otherwise be decoded as a key of its own
    // and break the last check of the round.
    d.Aggiungi(seguito, sizeof seguito - 1);
    ASSERT_TRUE(d.Prossimo(r, false));
    EXPECT_EQ(r.codice_virtuale, VkInvio);
    EXPECT_EQ(r.stato_controllo, CtrlSinistro);
    ASSERT_TRUE(d.Prossimo(r, false));
    EXPECT_EQ(r.carattere, 'q');
    EXPECT_FALSE(d.Prossimo(r, false));
  }
}

// A Linux console whose modifier keys the test holds down; `console` false: any other terminal.
struct ConsoleFinta {
  // These members are static because Leggi is a static function and gets only the descriptor. They
  // keep their values from one test to the next, so a test has to set console and tenuti before it
  // adds bytes.
  static inline bool console = true;
  static inline uint8_t tenuti = 0;
  static inline int descrittore = -1;
  static bool Leggi(int fd, uint8_t &stato) {
    descrittore = fd;
    // Filled in even when console is false, so the rows for other terminals also prove that the
    // decoder ignores the state when the source returns false.
    stato = tenuti;
    return console;
  }
};

constexpr uint8_t KS = ConsoleShift;
constexpr uint8_t KC = ConsoleCtrl;
constexpr uint8_t KA = ConsoleAlt;

struct CasoConsole {
  const char *nome;
  std::string byte;
  bool console;
  uint8_t tenuti;  // the console's shift state as the bytes arrive
  uint16_t vk;
  uint32_t stato;
  int carattere = Qualsiasi;
};

// The keys of the key table as the Linux console's keymaps (Debian's console-setup, kbd's us
// map) send them: the same bytes with and without the modifiers, told apart by what is held.
TEST(Decodificatore, SullaConsoleLinuxIModificatoriTenutiCompletanoIlTasto) {
  // What the bytes say and what is held are joined. "+" alone already means Shift with the = key,
  // so with Ctrl held it becomes VkPiu with Ctrl and Shift. Some bytes change their key: CR with
  // Ctrl is Ctrl+Enter, but ESC CR with Ctrl and Alt is Ctrl+Alt+M, and NUL is Ctrl+2 here while
  // other terminals mean Ctrl+Space by it.
  const CasoConsole casi[] = {
      {"Enter", "\r", true, 0, VkInvio, 0, '\r'},
      {"Ctrl+Enter", "\r", true, KC, VkInvio, C, '\n'},
      {"Ctrl+Shift+Enter", "\r", true, KC | KS, VkInvio, C | S},
      {"Ctrl+1, and Ctrl+numpad 1 with NumLock on", "1", true, KC, VkCifra(1), C},
      {"Ctrl+Shift+1", "!", true, KC | KS, VkCifra(1), C | S},
      {"Ctrl+2 is NUL", std::string("\0", 1), true, KC, VkCifra(2), C, 0},
      {"Ctrl+Shift+2 is NUL", std::string("\0", 1), true, KC | KS, VkCifra(2), C | S},
      {"Ctrl+A", "\x01", true, KC, VkLettera('A'), C, 0x01},
      {"Ctrl+Shift+P", "\x10", true, KC | KS, VkLettera('P'), C | S},
      {"Ctrl+Alt+M, since Ctrl+M is Ctrl+Enter", "\x1b\r", true, KC | KA, VkLettera('M'), C | A},
      {"Alt+Enter", "\x1b\r", true, KA, VkInvio, A},
      {"Ctrl+Delete", "\x1b[3~", true, KC, VkCancella, C},
      {"Ctrl+numpad +", "+", true, KC, VkPiu, C | S},
      {"Ctrl+numpad -", "-", true, KC, VkMeno, C},
      {"Ctrl+- is Ctrl+_", "\x1f", true, KC, VkMeno, C | S},
      {"Alt+N", "\x1bn", true, KA, VkLettera('N'), A, 'n'},
      {"Alt+5",
       "\x1b"
       "5",
       true, KA, VkCifra(5), A, '5'},
      {"Alt+X stands for Alt+F4", "\x1bx", true, KA, VkF(4), A},
      {"Alt+Shift+X too", "\x1bX", true, KA | KS, VkF(4), A | S},
      {"Ctrl+Alt+X stays X", "\x1b\x18", true, KC | KA, VkLettera('X'), C | A},
      {"F4", "\x1b[[D", true, 0, VkF(4), 0},
      {"F12", "\x1b[24~", true, 0, VkF(12), 0},
      {"Shift+Home", "\x1b[1~", true, KS, VkInizio, S},
      {"Ctrl+Up", "\x1b[A", true, KC, VkSu, C},
      {"Shift+T", "T", true, KS, VkLettera('T'), S, 'T'},
      {"AltGr adds no modifier: its character is typed", "@", true, ConsoleAltGr, VkCifra(2), S,
       '@'},
      // any other terminal: the bytes alone decide
      {"elsewhere CR is Enter", "\r", false, KC, VkInvio, 0, '\r'},
      {"elsewhere NUL is Ctrl+Space", std::string("\0", 1), false, KC, VkSpazio, C},
      {"elsewhere Alt+X stands for Alt+F4 too", "\x1bx", false, KA, VkF(4), A},
      {"elsewhere ESC CR is Alt+Enter", "\x1b\r", false, KC | KA, VkInvio, A},
  };
  for (const CasoConsole &c : casi) {
    SCOPED_TRACE(c.nome);
    ConsoleFinta::console = c.console;
    ConsoleFinta::tenuti = c.tenuti;
    Decodificatore d;
    // The 7 is an arbitrary number and no descriptor is opened for it: the fake source only
    // records what it was given.
    d.UsaFonte(ConsoleFinta::Leggi, 7);
    const auto *p = reinterpret_cast<const unsigned char *>(c.byte.data());
    ASSERT_EQ(d.Aggiungi(p, c.byte.size()), c.byte.size());
    // Checked before the first Prossimo, because the source has to be asked while bytes are being
    // added, when the keys are most likely still held.
    EXPECT_EQ(ConsoleFinta::descrittore, 7);
    RecordInput r;
    ASSERT_TRUE(d.Prossimo(r, true));
    // Repacked as a Caso so that Atteso and Ottenuto serve here too, including the rule that an
    // unspecified character is not compared.
    const Caso atteso{c.nome, c.byte, c.vk, c.stato, c.carattere};
    EXPECT_EQ(Ottenuto(atteso, r), Atteso(atteso));
    EXPECT_FALSE(d.Prossimo(r, true));
  }
}

TEST(Decodificatore, SullaConsoleContaCioCheEraTenutoQuandoIByteSonoArrivati) {
  ConsoleFinta::console = true;
  Decodificatore d;
  d.UsaFonte(ConsoleFinta::Leggi, 0);
  // Sets the held keys first and then adds the bytes, as the state is sampled on adding. The
  // length comes from strlen, so a NUL byte cannot be passed this way.
  const auto aggiungi = [&d](const char *byte, uint8_t tenuti) {
    ConsoleFinta::tenuti = tenuti;
    d.Aggiungi(reinterpret_cast<const unsigned char *>(byte), std::strlen(byte));
  };
  // Ctrl+Enter, then Enter once Ctrl is released, then Ctrl+Delete whose sequence arrives in
  // two reads (Ctrl released in between): each key has the state of its first byte.
  aggiungi("\r", ConsoleCtrl);
  aggiungi("\r\x1b[", 0);
  RecordInput r;
  ASSERT_TRUE(d.Prossimo(r, false));
  EXPECT_EQ(r.stato_controllo, CtrlSinistro);
  ASSERT_TRUE(d.Prossimo(r, false));
  EXPECT_EQ(r.stato_controllo, 0u);
  EXPECT_FALSE(d.Prossimo(r, false));
  aggiungi("3~", ConsoleCtrl);
  ASSERT_TRUE(d.Prossimo(r, false));
  EXPECT_EQ(r.codice_virtuale, VkCancella);
  // Nothing was held when ESC [ arrived, so the Ctrl held during "3~" does not count, although the
  // key was only completed by that read.
  EXPECT_EQ(r.stato_controllo, 0u);
}

// Keys typed ahead while the program is busy come in one read: what is held then belongs to the
// last of them, the earlier ones go by their bytes.
TEST(Decodificatore, SullaConsoleTastiDiUnaLetturaNonPrendonoIModificatoriDellUltimo) {
  ConsoleFinta::console = true;
  ConsoleFinta::tenuti = ConsoleCtrl;
  Decodificatore d;
  d.UsaFonte(ConsoleFinta::Leggi, 0);
  // 3, Alt+X, Ctrl+2, then Ctrl+1 with Ctrl still held
  const std::string byte = std::string("3\x1bx") + '\0' + "1";
  // One call stands for one read. The held Ctrl goes to the final "1" alone; the "3" before it
  // stays a plain digit.
  d.Aggiungi(reinterpret_cast<const unsigned char *>(byte.data()), byte.size());
  // The byte strings stay empty because the comparison helpers do not look at them.
  const Caso attesi[] = {
      {"3 is typed", "", VkCifra(3), 0, '3'},
      {"Alt+X is still Alt+F4", "", VkF(4), A},
      {"NUL is still Ctrl+2", "", VkCifra(2), C},
      {"Ctrl+1", "", VkCifra(1), C},
  };
  for (const Caso &c : attesi) {
    SCOPED_TRACE(c.nome);
    RecordInput r;
    ASSERT_TRUE(d.Prossimo(r, true));
    EXPECT_EQ(Ottenuto(c, r), Atteso(c));
  }
}

// Runs the real source on three descriptors that are no Linux console: a pipe, the master side of
// a pseudo-terminal, and -1. It must return false for each, which leaves the keys to be decided by
// their bytes.
TEST(Decodificatore, FuoriDallaConsoleLinuxLaFonteVeraNonRisponde) {
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  uint8_t stato = 0;
  EXPECT_FALSE(ModificatoriConsoleLinux(tubo[0], stato));
  EXPECT_FALSE(ModificatoriConsoleLinux(master, stato));
  EXPECT_FALSE(ModificatoriConsoleLinux(-1, stato));
  close(tubo[0]);
  close(tubo[1]);
  close(master);
}

TEST(Decodificatore, LaCodaPienaNonPrendeAltriByte) {
  Decodificatore d;
  std::string molti(Decodificatore::Capacita + 10, 'a');
  const auto *p = reinterpret_cast<const unsigned char *>(molti.data());
  // The return value is the number of bytes taken, here Capacita out of Capacita + 10. A caller
  // has to keep the remainder itself.
  EXPECT_EQ(d.Aggiungi(p, molti.size()), Decodificatore::Capacita);
  RecordInput r;
  ASSERT_TRUE(d.Prossimo(r, false));
  // The "a" just taken freed exactly one byte, so only one of the ten offered fits.
  EXPECT_EQ(d.Aggiungi(p, 10), 1u);
}

}  // namespace
