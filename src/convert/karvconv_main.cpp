#include "convert/convert_dialogue.h"

int main(int argc, char** argv) { return runKarvconv(argc, argv); }
