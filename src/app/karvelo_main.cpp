/*
 * Hands the command line to runKarvelo and returns its result as the exit status.
 */
#include "app/startup.h"

int main(int argc, char** argv) { return runKarvelo(argc, argv); }
