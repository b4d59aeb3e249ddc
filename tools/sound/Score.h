#pragma once

#include <map>
#include <string>
#include <vector>

namespace soundtool {

// One note of a track, in beats from the clip's start.
struct Note {
    double start = 0.0;
    double length = 0.0;
    int key = 60;
    int velocity = 64;
};

// A track's notes written as text, one token after another:
//   C4/1        the note C4 for one beat (sharps C#4, flats Bb3; MIDI numbers
//               such as 36/0.5 for drums)
//   C3+E3+G3/2  a chord
//   -/0.5       a rest
//   v72         the velocity from here on
//   $name       the tokens defined under that name
// A note sounds for its beats times gate; the next token starts after them.
// Throws std::runtime_error naming the bad token.
std::vector<Note> ParseNotes(const std::string& text, const std::map<std::string, std::string>& defines, double gate,
    int velocity, double& beats);

} // namespace soundtool
