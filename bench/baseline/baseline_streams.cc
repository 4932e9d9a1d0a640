// THE BASELINE of the whole-process benchmark, not part of ruxo: the same
// dialogue and screens written the plainest way, with the standard streams'
// own >> and << for numbers and std::endl at every line end. It exists only
// to be measured beside ruxo; it has no key waits, as in a pipe.
#include <iostream>
#include <limits>

#include "console/build_config.h"

namespace {

// The raw string already ends in a line feed, so the lines(1) after it in main() leaves one blank
// line.
const char kLogo[] = R"(                       *******      **  **      ******   
                      *********    ********    ********  
                      ***   ***    ***  ***    ***  ***  
                      ***   ***    ***  ***    ********  
                      ***   ***    ***  ***    *******   
                      ***  ****    ***  ***    ***       
                      *********    ***  ***    ***       
                       ********    ***  ***    ***       
)";

// RUXO_VERSION has to be a string literal, because it is joined to its neighbours at compile time.
const char kTitle[] = R"(               *********   ****  ****  ****  ****   ********  
               **********  ****  ****   ********   ********** 
               ***    ***  ****  ****    ******    ***    *** 
               **********  ****  ****     ****     ***    *** 
               *********   ****  ****     ****     ***    *** 
               ***  ***    ****  ****    ******    ***    *** 
               ***   ***   **********   ********   ********** 
               ***    ***   ********   ****  ****   ********  
               Versione )" RUXO_VERSION "\n";

// Writes nothing when n is zero or negative, and flushes once per line.
void lines(int n) {
  while (n-- > 0) std::cout << std::endl;
}

// Asks until a number is read; false at the end of the input.
bool ask(const char* question, double& value) {
  for (;;) {
    std::cout << question;
    // What follows the number stays in the stream, so "205 55 16" on one line answers three
    // questions.
    if (std::cin >> value) return true;
    if (std::cin.eof()) return false;
    // Must come before ignore(), which extracts nothing while the failure state is set; the bad
    // text would then fail again forever.
    std::cin.clear();
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    std::cout << "Valore non valido, riprova." << std::endl;
  }
}

void report(double diameter) {
  std::cout << "Il diametro del pneumatico e' " << diameter << "cm." << std::endl;
  std::cout << "La circonferenza di rotolamento e' " << diameter * 3.1415926535 << "cm.";
  lines(2);
}

bool round() {
  std::cout << "Se le misure del pneumatico sono del tipo ' 3.00-10 ' premi [1], se sono del "
               "tipo ' 205/55-R16 ' premi [2]: ";
  char choice;
  if (!(std::cin >> choice)) return false;
  lines(2);
  double width, ratio, rim;
  if (choice == '1') {
    // The || stops at the first failed answer, so no size is computed from a variable that was
    // never set.
    if (!ask("Inserisci la larghezza del battistrada: ", width) ||
        !ask("Inserisci il diametro del cerchio: ", rim)) {
      return false;
    }
    // pair is both sidewalls together, in centimetres: a width of 3 gives 15.24, a rim of 10 gives
    // 25.4, and the diameter is 40.64. The line below therefore prints pair / 2, here 7.62.
    const double pair = width * 0.0508 * 100, rim_cm = rim * 2.54;
    std::cout << std::endl << "SPALLA: " << pair / 2 << "cm, CERCHIO: " << rim_cm << "cm.\n";
    lines(1);
    report(pair + rim_cm);
  } else if (choice == '2') {
    if (!ask("Inserisci la larghezza del battistrada: ", width) ||
        !ask("Inserisci il tipo della spalla: ", ratio) ||
        !ask("Inserisci il diametro del cerchio: ", rim)) {
      return false;
    }
    // Width is in millimetres, ratio a percentage of the tread, rim in inches: 205, 55 and 16 give
    // 20.5, 11.275 and 40.64, so the diameter is 11.275 + 11.275 + 40.64 = 63.19.
    const double tread = width / 10, side = tread / 100 * ratio, rim_cm = rim * 2.54;
    lines(3);
    std::cout << "BATTISTRADA: " << tread << "cm, SPALLA: " << side << "cm, CERCHIO: " << rim_cm
              << "cm.";
    lines(2);
    report(side + side + rim_cm);
  } else {
    // A wrong choice does not end the round; the repeat question still follows.
    std::cout << "Hai scelto una opzione errata.\n";
  }
  std::cout << "Premere [s] per calcolare il diametro di un altro pneumatico: ";
  // The >> skips the line end left by the last number. End of input counts as a no.
  return std::cin >> choice && choice == 's';
}

}  // namespace

int main() {
  lines(8);
  std::cout << kLogo;
  lines(1);
  std::cout << "                      Quiro        Morvest     Programs  \n";
  lines(8 + 19);
  std::cout << kTitle;
  lines(7);
  std::cout << "Questo programma calcola il diametro e la circonferenza di rotolamento dei "
               "pneumatici .\n";
  // All the work happens in the condition; the closing text below is written even when the input
  // ended early.
  while (round()) {
  }
  lines(4);
  std::cout << "I risultati sono espressi in centimetri.";
  lines(2);
  std::cout << " Programma realizzato da " RUXO_MAKER ".";
  lines(2);
  std::cout << " Per contatti: " RUXO_CONTACT_EMAIL;
  lines(4);
}
