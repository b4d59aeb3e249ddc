/*
 * Turns a track's text into timed notes in two passes. Expand first flattens the text into plain
 * tokens, replacing each $ token by its definition. ParseNotes then walks them in order with a
 * running beat position and velocity, using KeyOf for each pitch, and leaves the total length in
 * beats.
 */
#include "Score.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace soundtool {

namespace {

int KeyOf(const std::string& name)
{
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) != 0) {
        return std::stoi(name);
    }
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    const auto step = name.empty() ? steps.end() : steps.find(name[0]);
    if (step == steps.end()) {
        throw std::runtime_error("not a note: " + name);
    }
    std::size_t at = 1;
    int key = step->second;
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        key += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at >= name.size()) {
        throw std::runtime_error("a note needs its octave: " + name);
    }
    // Octave -1 starts at key 0, so C4 gives 0 + (4 + 1) * 12 = 60 and Bb3 gives 11 - 1 + 48 = 58.
    return key + (std::stoi(name.substr(at)) + 1) * 12;
}

void Expand(const std::string& text, const std::map<std::string, std::string>& defines, std::vector<std::string>& out,
    int depth)
{
    // A definition that refers to itself would otherwise recurse without end.
    if (depth > 8) {
        throw std::runtime_error("definitions nest too deep");
    }
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token[0] == '$') {
            const auto found = defines.find(token.substr(1));
            if (found == defines.end()) {
                throw std::runtime_error("undefined: " + token);
            }
            Expand(found->second, defines, out, depth + 1);
        } else {
            out.push_back(token);
        }
    }
}

} // namespace

std::vector<Note> ParseNotes(const std::string& text, const std::map<std::string, std::string>& defines, double gate,
    int velocity, double& beats)
{
    std::vector<std::string> tokens;
    Expand(text, defines, tokens, 0);
    std::vector<Note> notes;
    beats = 0.0;
    for (const std::string& token : tokens) {
        if (token[0] == 'v') {
            velocity = std::stoi(token.substr(1));
            continue;
        }
        const std::size_t slash = token.find('/');
        if (slash == std::string::npos) {
            throw std::runtime_error("a note needs its length: " + token);
        }
        const double length = std::stod(token.substr(slash + 1));
        const std::string pitches = token.substr(0, slash);
        if (pitches != "-") {
            std::size_t from = 0;
            // The <= lets a trailing plus, as in C3+, pass an empty pitch to KeyOf, which throws.
            while (from <= pitches.size()) {
                const std::size_t plus = std::min(pitches.find('+', from), pitches.size());
                notes.push_back({beats, length * gate, KeyOf(pitches.substr(from, plus - from)), velocity});
                from = plus + 1;
            }
        }
        // Rests advance too, and by the ungated length, so gate shortens the sound without
        // shifting later notes.
        beats += length;
    }
    return notes;
}

} // namespace soundtool
