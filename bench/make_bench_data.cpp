// Writes a realistic lender file and lookup list for the benchmarks, the same bytes on every run:
//   make-bench-data ROWS LINES FOLDER
// The lender file has 25 columns: the parcel number, "owner" and the 14 columns the run removes,
// "totaldue", then 8 more. Owners are quoted and hold a comma; about 1% of parcel numbers occur
// twice; about 20% of the list is not in the table, some lines repeat, some end in blanks.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Random {
  std::uint64_t state;
  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::uint64_t Below(std::uint64_t n) { return Next() % n; }
  bool Chance(int percent) { return Below(1000) < static_cast<std::uint64_t>(percent * 10); }
};

// Distinct 10-digit numbers for distinct indexes: an odd multiplier is invertible modulo 10^10
// when it is not a multiple of 5.
std::string Parcel(std::uint64_t index) {
  std::uint64_t n = (index * 2654435761ULL + 1234567ULL) % 10000000000ULL;
  char text[16];
  std::snprintf(text, sizeof text, "%04" PRIu64 "-%03" PRIu64 "-%03" PRIu64, n / 1000000,
                n / 1000 % 1000, n % 1000);
  return text;
}

const char* const kLast[] = {"Smith", "Johnson",   "Williams", "Brown",     "Garcia", "Miller",
                             "Davis", "Rodriguez", "Martinez", "Hernandez", "Lopez",  "Wilson"};
const char* const kFirst[] = {"John",  "Mary",    "Robert", "Patricia", "Michael", "Linda",
                              "David", "Barbara", "James",  "Susan",    "Maria",   "Carlos"};
const char* const kStreet[] = {"Main St",  "Oak Ave", "Pine Rd",       "Maple Dr",
                               "Cedar Ln", "Elm St",  "Lakeview Blvd", "Hillcrest Way"};
const char* const kCity[] = {"Springfield", "Riverton", "Fairview", "Georgetown",
                             "Salem",       "Franklin", "Clinton",  "Madison"};

template <typename T, std::size_t N>
const char* Pick(Random& random, T (&choices)[N]) {
  return choices[random.Below(N)];
}

void WriteLender(std::FILE* out, std::uint64_t rows, Random& random) {
  std::fputs(
      "parcel,owner,owner2,mail_addr,mail_city,mail_state,mail_zip,land_use,acres,land_value,"
      "impr_value,exempt,tax_year,district,legal_desc,book_page,totaldue,site_addr,site_city,"
      "site_zip,status,bill_no,due_date,last_paid,notes\r\n",
      out);
  for (std::uint64_t row = 0; row < rows; ++row) {
    // About one row in a hundred repeats an earlier parcel number (a split bill).
    std::uint64_t index = row > 0 && random.Chance(1) ? random.Below(row) : row;
    unsigned cents = static_cast<unsigned>(random.Below(900000) + 100);
    std::fprintf(out,
                 "%s,\"%s, %s\",,%u %s,%s,ST,%05u,R%u,%u.%02u,%u,%u,%s,2026,D%02u,"
                 "\"LOT %u, BLK %u\",%u/%u,%u.%02u,%s,,%05u,OPEN,%" PRIu64 ",,,\r\n",
                 Parcel(index).c_str(), Pick(random, kLast), Pick(random, kFirst),
                 static_cast<unsigned>(random.Below(9999) + 1), Pick(random, kStreet),
                 Pick(random, kCity), static_cast<unsigned>(random.Below(99999)),
                 static_cast<unsigned>(random.Below(9)), static_cast<unsigned>(random.Below(40)),
                 static_cast<unsigned>(random.Below(100)),
                 static_cast<unsigned>(random.Below(500000)),
                 static_cast<unsigned>(random.Below(900000)), random.Chance(10) ? "HS" : "",
                 static_cast<unsigned>(random.Below(60)), static_cast<unsigned>(random.Below(99)),
                 static_cast<unsigned>(random.Below(40)), static_cast<unsigned>(random.Below(4000)),
                 static_cast<unsigned>(random.Below(900)), cents / 100, cents % 100,
                 Pick(random, kStreet), static_cast<unsigned>(random.Below(99999)), row);
  }
}

void WriteList(std::FILE* out, std::uint64_t lines, std::uint64_t rows, Random& random) {
  std::string previous = Parcel(0);
  for (std::uint64_t line = 0; line < lines; ++line) {
    std::string parcel;
    if (random.Chance(5)) {
      parcel = previous;  // the same number asked twice
    } else if (random.Chance(20)) {
      parcel = Parcel(rows + random.Below(rows + 1));  // not in the table
    } else {
      parcel = Parcel(random.Below(rows));
    }
    std::fprintf(out, "%s%s\r\n", parcel.c_str(), random.Chance(5) ? "  " : "");
    previous = parcel;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: make-bench-data ROWS LINES FOLDER\n", stderr);
    return 2;
  }
  std::uint64_t rows = std::strtoull(argv[1], nullptr, 10);
  std::uint64_t lines = std::strtoull(argv[2], nullptr, 10);
  std::string folder = argv[3];
  Random random{20261216};

  std::FILE* lender = std::fopen((folder + "/lender.csv").c_str(), "wb");
  std::FILE* list = std::fopen((folder + "/list.txt").c_str(), "wb");
  if (!lender || !list) {
    std::perror("make-bench-data");
    return 1;
  }
  WriteLender(lender, rows, random);
  WriteList(list, lines, rows, random);
  if (std::fclose(lender) != 0 || std::fclose(list) != 0) {
    std::perror("make-bench-data");
    return 1;
  }
  return 0;
}
