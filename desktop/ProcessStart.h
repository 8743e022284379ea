#pragma once
// Readies the process before the application object exists.
//
// A desktop program must not die of a write: with SIGPIPE and SIGXFSZ
// ignored, a write to a closed pipe (stderr whose reader has gone) or beyond
// the file-size limit fails with EPIPE or EFBIG instead, and a store that
// cannot be written takes the general error report.
//
// Without a display to reach, Qt ends the process with an abort and a
// generic text about reinstalling; the program says instead that it needs a
// graphical desktop session and ends with status 1.
void PrepareProcess();
