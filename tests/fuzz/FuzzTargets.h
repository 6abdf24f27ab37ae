// The entry points the fuzz targets drive, shared by the libFuzzer programs
// and the ordinary test that replays the inputs they once crashed on. Each
// takes one input of any bytes and must come back.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz
{
// One received datagram while connected, from the console's address and
// port; echoes and node replies are applied as the queue thread would.
void connectedDatagram(const uint8_t* data, size_t size);
// One received datagram while searching for a console, once while not
// connecting and once while a connection is being made.
void searchingDatagram(const uint8_t* data, size_t size);
// A text in the text line format, applied line by line to the console tree.
void textLines(const uint8_t* data, size_t size);
// A state file as the program loads it at start.
void stateFile(const uint8_t* data, size_t size);
// A key-mapping file's bytes as the program checks and parses them at
// start.
void keyFile(const uint8_t* data, size_t size);
} // namespace fuzz
