// The image scan of a folder holding 1 000, 10 000 and 100 000 bitmaps, into the sorted list.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/posix/file_finder_posix.h"
#include "tests/backend/temp_folder.h"
#include "tests/backend/test_backend.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/form.h"

namespace {

// Fills folder with count empty bitmaps named in a shuffled order, as a camera or a download
// folder would hold them.
void FillFolder(const testing_backend::TempFolder& folder, int count) {
  // Names run from 0 to count-1 and are written in a shuffled order from a fixed seed, the same
  // order on every run.
  std::vector<int> numbers(count);
  for (int i = 0; i < count; ++i) {
    numbers[i] = i;
  }
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(12345));
  for (int n : numbers) {
    folder.write("Image_" + std::to_string(n) + ".bmp");
  }
  // notes.txt doesn't match *.bmp, so it checks that only bitmaps are listed and the expected
  // count stays count.
  folder.write("notes.txt");
}

double ScanMs(const std::string& folder, std::size_t expected) {
  testing_backend::TestBackend backend;
  ui::Application application(backend);
  ui::Form form(application, "Form");
  platform::PosixFileFinder finder;
  std::vector<double> runs;
  // Each of the five runs fills a fresh list, so addItems never appends to an earlier run's
  // entries.
  for (int run = 0; run < 5; ++run) {
    ui::ComboBox list(form, "ComboBox" + std::to_string(run));
    auto start = std::chrono::steady_clock::now();
    list.addItems(app::ListBitmaps(finder, folder + "*.bmp"));
    runs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    // A wrong count ends the benchmark with status 1 instead of reporting a time for a wrong scan.
    if (list.items().size() != expected) {
      std::fprintf(stderr, "scan listed %zu of %zu\n", list.items().size(), expected);
      std::exit(1);
    }
  }
  std::sort(runs.begin(), runs.end());
  // The median of five: after sorting, index 2 sits between the two fastest and the two slowest
  // runs.
  return runs[runs.size() / 2];
}

}  // namespace

int main() {
  for (int count : {1000, 10000, 100000}) {
    testing_backend::TempFolder folder;
    FillFolder(folder, count);
    // ScanMs appends "*.bmp" straight to this path, so it must end with a separator.
    double ms = ScanMs(folder.path(), static_cast<std::size_t>(count));
    std::printf("scan_%d %.2f ms\n", count, ms);
    // Flushed after each size so every result appears as soon as it is measured, even through a
    // pipe.
    std::fflush(stdout);
  }
  return 0;
}
