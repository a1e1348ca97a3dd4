// Linked into every test program of the Windows build.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

// The runtime's text mode writes "\n" as CR LF; CTest reads the list of tests line by line and
// would take the CR into every name. Binary mode before main, before the first line is written.
const bool uscita_binaria = [] {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return true;
}();

}  // namespace
