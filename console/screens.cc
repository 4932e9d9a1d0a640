#include "console/screens.h"

#include "console/build_config.h"
#include "console/console_io.h"

namespace ruxo {
namespace {

// The maker's monogram, QMP: each row 57 columns, trailing spaces included;
// the letters stand in columns 22-30, 35-42 and 47-54.
constexpr const char* kLogoRows[] = {
    "                       *******      **  **      ******   \n",
    "                      *********    ********    ********  \n",
    "                      ***   ***    ***  ***    ***  ***  \n",
    "                      ***   ***    ***  ***    ********  \n",
    "                      ***   ***    ***  ***    *******   \n",
    "                      ***  ****    ***  ***    ***       \n",
    "                      *********    ***  ***    ***       \n",
    "                       ********    ***  ***    ***       \n",
};

// Each word starts under its letter of the monogram.
constexpr char kMakerName[] = "                      Quiro        Morvest     Programs  \n";

// The program's title, RUXO: each row 62 columns, the letters in 10-column
// cells from columns 15, 27, 39 and 51.
constexpr const char* kTitleRows[] = {
    "               *********   ****  ****  ****  ****   ********  \n",
    "               **********  ****  ****   ********   ********** \n",
    "               ***    ***  ****  ****    ******    ***    *** \n",
    "               **********  ****  ****     ****     ***    *** \n",
    "               *********   ****  ****     ****     ***    *** \n",
    "               ***  ***    ****  ****    ******    ***    *** \n",
    "               ***   ***   **********   ********   ********** \n",
    "               ***    ***   ********   ****  ****   ********  \n",
};

// Starts under the title's first letter.
constexpr char kVersion[] = "               Versione " RUXO_VERSION "\n";

constexpr char kIntroduction[] =
    "Questo programma calcola il diametro e la circonferenza di rotolamento "
    "dei pneumatici .\n";

constexpr char kUnitsNote[] = "I risultati sono espressi in centimetri.";
constexpr char kCredit[] = " Programma realizzato da " RUXO_MAKER ".";
constexpr char kContact[] = " Per contatti: " RUXO_CONTACT_EMAIL;

}  // namespace

void show_opening() {
  end_lines(8);
  for (const char* row : kLogoRows) write_text(row);
  end_line();
  write_text(kMakerName);
  end_lines(8);
  wait_for_key();
  end_lines(19);
  for (const char* row : kTitleRows) write_text(row);
  write_text(kVersion);
  end_lines(7);
  write_text(kIntroduction);
}

void show_closing() {
  end_lines(4);
  write_text(kUnitsNote);
  end_lines(2);
  write_text(kCredit);
  end_lines(2);
  write_text(kContact);
  end_lines(4);
  wait_for_key();
}

}  // namespace ruxo
