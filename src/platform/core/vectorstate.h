// Some libraries the program loads (the browser engine behind the calendar's
// weather page among them) leave the upper halves of the processor's vector
// registers in use when their start-up code returns; Qt's string hashing can
// do the same. Until that state is cleared, every single-precision and
// double-precision operation of our code (compiled for the plain x86-64
// instruction set) pays a penalty that made the depth searches and the
// profile and tunnel runs four to eight times slower.
//
// clearUpperVectorState() clears it (a no-op on a processor without AVX).
// The program and the test programs call it at start; the run chain calls it
// before every computation.
#pragma once

void clearUpperVectorState();
