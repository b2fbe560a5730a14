#pragma once

namespace Charts {

// Clears the upper halves of the processor's wide vector registers (on x86 with AVX; elsewhere it
// does nothing). Qt's solid fills (QImage::fill, fillRect, a path in one colour) leave them set,
// and while they are, every call between the engine's own code and the C library's mathematics and
// string functions, which use the wide instructions, waits while the processor saves and restores
// them: the 100,000 label angles of a pie took 8 ms in place of 0.7, and a part of the pie twice
// the time of the whole. Called after Qt has painted, before a loop of the engine's own.
void clearUpperVectorState();

}
