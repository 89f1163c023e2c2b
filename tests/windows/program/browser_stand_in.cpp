// Stands in for the web browser in the probe's runs: registered as the program that opens web
// addresses, it adds the address it is given as a line to the file named by its first argument
// and ends.
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    return 2;
  }
  std::FILE* record = std::fopen(argv[1], "ab");
  if (record == nullptr) {
    return 1;
  }
  std::fprintf(record, "%s\r\n", argv[2]);
  return std::fclose(record) == 0 ? 0 : 1;
}
