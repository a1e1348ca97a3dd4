// Where the cursor rests after each kind of command: on the line that the focus names, for the
// screen reader to read.
#include "banco_app.h"
#include "clock/impostazioni.h"

namespace {

// Runs a table of cases against the program on the scripted console: a case carries out one
// command or a short run of them, and the test then compares the cursor's column and row with the
// pair written in the case. Keys, box answers and clock time are fed in through copione and the
// main loop is stepped by hand, so an answer has to be queued before the key that raises its
// question. The case functions hold no state of their own: they act on the program's globals,
// which the fixture's SetUp prepares again before each case.
constexpr uint32_t Ctrl = CtrlSinistro;
constexpr uint32_t Alt = AltSinistro;
constexpr uint32_t Shift = TastoShift;
constexpr RispostaFinestra Si = RispostaFinestra::Si;
constexpr RispostaFinestra No = RispostaFinestra::No;

// A row of the table. The command is a plain function pointer, so a lambda given here can capture
// nothing and reaches the program through static functions. The name becomes part of the test's
// name, so it must be unique in the table and made of letters and digits.
struct CasoCursore {
  const char *nome;
  void (*comando)();
  // Column 44 on row 40 is the empty command field, and typed text moves the column on: after "e"
  // it is 45. In the cases that end on another row the cursor rests in column 0.
  int x, y;  // where the cursor must stand afterwards
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// CasoCursore. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CasoCursore &caso, std::ostream *uscita) {
  *uscita << caso.nome;
}

// The using-declarations make protected helpers public, because the lambdas of the table are
// written outside the class. WithParamInterface adds the parameter to a fixture that already
// derives from ::testing::Test, where TestWithParam would bring in a second Test base.
class Cursore : public banco::Programma, public ::testing::WithParamInterface<CasoCursore> {
 public:
  using banco::Programma::Esegui;
  using banco::Programma::Gioca;
  using banco::Programma::Premi;

  // Sends no Enter, so the text stays in the command field, while Gioca goes on to execute it.
  static void Digita(const char *testo) {
    copione::Digita(testo);
    Esegui();
  }
  // Changes the setting in memory, with no settings file involved. It has to come after
  // inizializza, which SetUp has already run when a case starts.
  static void AggiornamentoSpento() { ParametroIni[IniAggiornamentoAutomatico].valore = 0; }
  static void Avvia() { Premi(banco::Invio, Ctrl); }
  static void Ferma() { Premi(banco::Invio, Ctrl | Shift); }
  // Starting from the command field on row 40, one press leads to row 38, two to row 37 and three
  // to row 21. Premi drains the queue after each press, so the focus has moved before the next key
  // arrives.
  static void Su(int volte) {
    for (int i = 0; i < volte; ++i) Premi(VkSu);
  }
  // The clock runs down white's two hours; the next pass finds the flag fallen.
  static void BandieraBianca(RispostaFinestra risposta) {
    Avvia();
    // Queued before the time moves, because the question comes up inside the pass below and must
    // find its answer there.
    copione::Rispondi(risposta);
    copione::AvanzaMillisecondi(7200000);
    // Moving the time queues no key record, so Esegui would return without a single pass; the pass
    // that notices the fallen flag has to be called directly. The 7200000 ms are 7200 s, exactly
    // the two hours.
    PassoCicloPrincipale();
  }
};

TEST_P(Cursore, RestaSullaRigaDelFuoco) {
  GetParam().comando();
  EXPECT_EQ(copione::CursoreX(), GetParam().x);
  EXPECT_EQ(copione::CursoreY(), GetParam().y);
  // An answer left over means that the command never asked its question, so a case cannot pass on
  // the right cursor position alone.
  EXPECT_EQ(copione::RisposteInAttesa(), 0u);
  EXPECT_EQ(copione::FinestreInattese(), 0u);
}

using C = Cursore;

// The last argument names the tests after the cases, so a failure reads as the case's name and not
// as an index.
INSTANTIATE_TEST_SUITE_P(
    Comandi, Cursore,
    ::testing::Values(CasoCursore{"CarattereDigitato", [] { C::Digita("e"); }, 45, 40},
                      CasoCursore{"Mossa", [] { C::Gioca("e4"); }, 44, 40},
                      CasoCursore{"MossaIllegaleEAvviso", [] { C::Gioca("e5"); }, 44, 40},
                      CasoCursore{"AvvioConAggiornamento", [] { C::Avvia(); }, 44, 40},
                      CasoCursore{"AvvioSenzaAggiornamento",
                                  [] {
                                    // With the refresh off, starting the clock must leave the
                                    // typed "N" in the field: the column stays 45, one past the
                                    // empty field.
                                    C::AggiornamentoSpento();
                                    C::Digita("N");
                                    C::Avvia();
                                  },
                                  45, 40},
                      CasoCursore{"ArrestoConAggiornamento",
                                  [] {
                                    C::Avvia();
                                    // One and a half seconds take the clock past a whole second,
                                    // so the time to show has changed by the time the stop key is
                                    // handled.
                                    copione::AvanzaMillisecondi(1500);
                                    C::Ferma();
                                  },
                                  44, 40},
                      CasoCursore{"ArrestoSenzaAggiornamento",
                                  [] {
                                    C::AggiornamentoSpento();
                                    C::Avvia();
                                    copione::AvanzaMillisecondi(1500);
                                    C::Ferma();
                                  },
                                  44, 40},
                      CasoCursore{"T",
                                  [] {
                                    C::AggiornamentoSpento();
                                    C::Avvia();
                                    copione::AvanzaMillisecondi(1500);
                                    // The character is passed along with the key code because
                                    // Premi sends 0 by default. The key leaves the command field:
                                    // the cursor ends on row 37, the same row that two presses of
                                    // the up arrow reach.
                                    C::Premi(VkLettera('T'), 0, 't');
                                  },
                                  0, 37},
                      CasoCursore{"Ritiro",
                                  [] {
                                    C::Gioca("e4");
                                    C::Premi(VkCancella, Ctrl);
                                  },
                                  44, 40},
                      CasoCursore{"ImpostazioneSi",
                                  [] {
                                    // The digit is the value that Ctrl+1 takes from the field. The
                                    // expected column is 44 and not 45, so the field must be empty
                                    // again afterwards.
                                    C::Digita("5");
                                    copione::Rispondi(Si);
                                    C::Premi(VkCifra(1), Ctrl);
                                  },
                                  44, 40},
                      CasoCursore{"ImpostazioneNo",
                                  [] {
                                    // Refusing empties the field just as accepting does: the
                                    // column goes back from 45 to 44.
                                    C::Digita("5");
                                    copione::Rispondi(No);
                                    C::Premi(VkCifra(1), Ctrl);
                                  },
                                  44, 40},
                      CasoCursore{"ImpostazioneColFuocoSullaMossaCorrente",
                                  [] {
                                    // The value is typed before the arrows are pressed, because
                                    // typing brings the focus back to the command field. The focus
                                    // then stays on row 21 even though the setting is accepted.
                                    C::Digita("5");
                                    C::Su(3);
                                    copione::Rispondi(Si);
                                    C::Premi(VkCifra(1), Ctrl);
                                  },
                                  0, 21},
                      CasoCursore{"F4Si",
                                  [] {
                                    copione::Rispondi(Si);
                                    C::Premi(VkF(4));
                                  },
                                  44, 40},
                      CasoCursore{"F4No",
                                  [] {
                                    copione::Rispondi(No);
                                    C::Premi(VkF(4));
                                  },
                                  44, 40},
                      CasoCursore{"F8SiAOrologioInMoto",
                                  [] {
                                    // The unfinished text survives both the start of the clock and
                                    // the adjudication, hence column 45.
                                    C::Digita("e");
                                    C::Avvia();
                                    copione::Rispondi(Si);
                                    C::Premi(VkF(8));
                                  },
                                  45, 40},
                      CasoCursore{"F8No",
                                  [] {
                                    copione::Rispondi(No);
                                    C::Premi(VkF(8));
                                  },
                                  44, 40},
                      CasoCursore{"F12SiAOrologioInMotoSenzaAggiornamento",
                                  [] {
                                    C::AggiornamentoSpento();
                                    C::Avvia();
                                    copione::Rispondi(Si);
                                    C::Premi(VkF(12));
                                  },
                                  44, 40},
                      CasoCursore{"F12No",
                                  [] {
                                    copione::Rispondi(No);
                                    C::Premi(VkF(12));
                                  },
                                  44, 40},
                      CasoCursore{"BandieraSi", [] { C::BandieraBianca(Si); }, 44, 40},
                      CasoCursore{"BandieraNo", [] { C::BandieraBianca(No); }, 44, 40},
                      CasoCursore{"BandieraSiSenzaAggiornamento",
                                  [] {
                                    C::AggiornamentoSpento();
                                    C::BandieraBianca(Si);
                                  },
                                  44, 40},
                      CasoCursore{"AltN",
                                  [] {
                                    // The focus is first moved to row 37, so the expected return
                                    // to the empty command field comes from the command itself and
                                    // not from where the focus already was.
                                    C::Gioca("e4");
                                    C::Su(2);
                                    copione::Rispondi(No);
                                    C::Premi(VkLettera('N'), Alt);
                                  },
                                  44, 40},
                      CasoCursore{"Su", [] { C::Su(1); }, 0, 38},
                      CasoCursore{"Giu",
                                  [] {
                                    // Row 21 is three steps up, so one step down lands on row 37,
                                    // the second step of the way up.
                                    C::Su(3);
                                    C::Premi(VkGiu);
                                  },
                                  0, 37},
                      CasoCursore{"Home", [] { C::Premi(VkInizio); }, 0, 15},
                      CasoCursore{"End",
                                  [] {
                                    // The letter is still in the field when End comes back from
                                    // row 15, so the cursor stands after it at column 45 and not
                                    // at the field's start.
                                    C::Digita("e");
                                    C::Premi(VkInizio);
                                    C::Premi(VkFine);
                                  },
                                  45, 40},
                      CasoCursore{"CorrezioneSenzaColore",
                                  [] {
                                    // Three steps up is row 21, which belongs to neither colour.
                                    // No answer is queued, so the correction must end without
                                    // asking a question, and the focus stays where it was.
                                    C::Digita("5");
                                    C::Su(3);
                                    C::Premi(VkAggiungi, Ctrl);
                                  },
                                  0, 21},
                      CasoCursore{"CorrezioneFuoriIntervallo",
                                  [] {
                                    // Row 37 does belong to a colour, but 50 is out of range for
                                    // it. Again no answer is queued, and the cursor does not fall
                                    // back to the command field.
                                    C::Digita("50");
                                    C::Su(2);
                                    C::Premi(VkAggiungi, Ctrl);
                                  },
                                  0, 37},
                      CasoCursore{"CorrezioneRifiutata",
                                  [] {
                                    // Here the value is acceptable and the question is asked, as
                                    // the queued answer must be used up. Refusing it leaves the
                                    // focus on row 38.
                                    C::Digita("5");
                                    C::Su(1);
                                    copione::Rispondi(No);
                                    C::Premi(VkSottrai, Ctrl);
                                  },
                                  0, 38}),
    [](const ::testing::TestParamInfo<CasoCursore> &info) { return info.param.nome; });

}  // namespace
