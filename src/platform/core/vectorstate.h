// The browser engine behind the calendar's weather page leaves the upper
// halves of the processor's vector registers in use when its library's
// start-up code returns. Until that state is cleared, every single-precision
// and double-precision operation of our code (compiled for the plain x86-64
// instruction set) pays a penalty: measured with the depth searches of
// bench_hydro, four to eight times slower once the engine's plugin is loaded,
// and as fast as without it once the state is cleared.
//
// clearUpperVectorState() clears it (a no-op on a processor without AVX).
// The engine is loaded only when the weather page is first asked for, which
// may come at any time: so the run chain calls it before every computation.
// Nothing else needs it: without the engine loaded, the solvers measure the
// same with and without it.
#pragma once

void clearUpperVectorState();
