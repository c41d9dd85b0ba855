/*
 * Passes the arguments after the program name to RunApp and returns its result as the exit status.
 */
#include <string>
#include <vector>

#include "app/app.h"

int main(int argc, char** argv) {
  return numbricks::app::RunApp(std::vector<std::string>(argv + 1, argv + argc));
}
