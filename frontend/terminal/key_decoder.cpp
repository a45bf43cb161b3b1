#include "frontend/terminal/key_decoder.h"

#include <optional>
#include <string>

#include "frontend/codepage437.h"
#include "frontend/key_words.h"
#include "platform/bios/bios_data_area.h"

namespace frontend {

namespace {

using namespace pc::bda::shift;

constexpr char kEsc = 0x1B;
// Longer than any key sequence: bytes that never end a sequence are dropped.
constexpr size_t kLongestSequence = 32;

// A key before it becomes a key word, so that an Esc prefix can still add Alt.
struct Key {
  enum class Kind { kCharacter, kNamed, kFunction, kCode, kBreak } kind;
  int value = 0;  // ASCII character, NamedKey, F-key number or character code
  uint8_t modifiers = 0;
};

std::optional<TerminalInput> to_input(const Key& key) {
  std::optional<uint16_t> word;
  switch (key.kind) {
    case Key::Kind::kBreak: return BreakKey{};
    case Key::Kind::kCharacter: word = character_key_word(uint8_t(key.value), key.modifiers); break;
    case Key::Kind::kNamed: word = named_key_word(NamedKey(key.value), key.modifiers); break;
    case Key::Kind::kFunction: word = function_key_word(key.value, key.modifiers); break;
    case Key::Kind::kCode: word = uint16_t(key.value); break;  // as typed with Alt and the keypad
  }
  if (!word) return std::nullopt;
  return TerminalKey{*word, key.modifiers};
}

Key named(NamedKey key, uint8_t modifiers = 0) { return {Key::Kind::kNamed, int(key), modifiers}; }
Key function(int number, uint8_t modifiers = 0) { return {Key::Kind::kFunction, number, modifiers}; }
Key character(char c, uint8_t modifiers = 0) { return {Key::Kind::kCharacter, uint8_t(c), modifiers}; }

// What one step of decoding found: a key, bytes to drop, or a sequence still arriving.
struct Step {
  enum class Kind { kKey, kDrop, kIncomplete } kind;
  size_t length = 0;
  Key key{};
};
Step key_step(size_t length, Key key) { return {Step::Kind::kKey, length, key}; }
Step drop(size_t length) { return {Step::Kind::kDrop, length, {}}; }
Step incomplete() { return {Step::Kind::kIncomplete, 0, {}}; }

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
uint8_t xterm_modifiers(int parameter) {
  if (parameter < 2) return 0;
  const int bits = parameter - 1;
  return uint8_t(((bits & 1) ? kLeftShift : 0) | ((bits & 10) ? kAlt : 0) | ((bits & 4) ? kCtrl : 0));
}

Step control_character(uint8_t byte, const DecoderSettings& settings) {
  switch (byte) {
    case 0x00: return key_step(1, character('2', kCtrl));  // Ctrl-Space and Ctrl-@ send NUL
    case 0x08:
      return key_step(1, settings.backspace_sends_ctrl_h ? named(NamedKey::kBackspace)
                                                         : named(NamedKey::kBackspace, kCtrl));
    case 0x09: return key_step(1, named(NamedKey::kTab));
    case 0x0D: return key_step(1, named(NamedKey::kEnter));
    case 0x1C: return key_step(1, {Key::Kind::kBreak});
    case 0x1D: return key_step(1, character(']', kCtrl));
    case 0x1E: return key_step(1, character('6', kCtrl));
    case 0x1F: return key_step(1, character('-', kCtrl));
    case 0x7F: return key_step(1, named(NamedKey::kBackspace));
    default: return key_step(1, character(char('a' + byte - 1), kCtrl));
  }
}

// Bytes from 80h on: a character's UTF-8 sequence.
Step utf8_character(std::string_view bytes, size_t at, bool quiet) {
  const size_t length = utf8_sequence_length(uint8_t(bytes[at]));
  if (length == 0) return drop(1);
  if (at + length > bytes.size()) return quiet ? drop(bytes.size() - at) : incomplete();
  const std::string sequence(bytes.substr(at, length));
  size_t position = 0;
  const std::optional<char32_t> c = next_utf8(sequence, position);
  if (!c) return drop(1);
  const std::optional<uint8_t> code = unicode_to_cp437(*c);
  if (!code || *code == 0) return drop(length);
  return key_step(length, {Key::Kind::kCode, *code});
}

// The key of a CSI u code (and of xterm's ESC [27;m;code~): a character or a named key.
std::optional<Key> code_key(int code, uint8_t modifiers) {
  switch (code) {
    case 8:
    case 127: return named(NamedKey::kBackspace, modifiers);
    case 9: return named(NamedKey::kTab, modifiers);
    case 13: return named(NamedKey::kEnter, modifiers);
    case 27: return named(NamedKey::kEsc, modifiers);
    default:
      if (code >= 0x20 && code < 0x7F) return character(char(code), modifiers);
      return std::nullopt;
  }
}

// The keys of the ESC [ n ~ form (VT220, xterm, rxvt).
std::optional<Key> tilde_key(int number, uint8_t modifiers) {
  switch (number) {
    case 1:
    case 7: return named(NamedKey::kHome, modifiers);
    case 2: return named(NamedKey::kIns, modifiers);
    case 3: return named(NamedKey::kDel, modifiers);
    case 4:
    case 8: return named(NamedKey::kEnd, modifiers);
    case 5: return named(NamedKey::kPgUp, modifiers);
    case 6: return named(NamedKey::kPgDn, modifiers);
    case 23: return function(11, modifiers);
    case 24: return function(12, modifiers);
    default: break;
  }
  if (number >= 11 && number <= 15) return function(number - 10, modifiers);
  if (number >= 17 && number <= 21) return function(number - 11, modifiers);
  return std::nullopt;
}

// Final bytes shared by CSI and SS3: cursor keys, Home, End and F1-F4.
std::optional<Key> letter_key(char final, uint8_t modifiers) {
  switch (final) {
    case 'A': return named(NamedKey::kUp, modifiers);
    case 'B': return named(NamedKey::kDown, modifiers);
    case 'C': return named(NamedKey::kRight, modifiers);
    case 'D': return named(NamedKey::kLeft, modifiers);
    case 'H': return named(NamedKey::kHome, modifiers);
    case 'F': return named(NamedKey::kEnd, modifiers);
    case 'P': return function(1, modifiers);
    case 'Q': return function(2, modifiers);
    case 'R': return function(3, modifiers);
    case 'S': return function(4, modifiers);
    default: return std::nullopt;
  }
}

// A control sequence from `start` (just past "ESC [" or "ESC O"): parameter bytes, then a
// final byte. Keys use no intermediate bytes; rxvt ends some with '$', which is taken as final.
struct Sequence {
  std::vector<int> parameters;  // empty ones are 0; sub-parameters after ':' are ignored
  char final = 0;
  size_t end = 0;  // just past the final byte, or where a malformed sequence stops
};
enum class SequenceState { kComplete, kIncomplete, kMalformed };

SequenceState read_sequence(std::string_view bytes, size_t start, Sequence& sequence) {
  size_t at = start;
  int value = 0;
  bool in_subparameter = false;
  while (at < bytes.size() && bytes[at] >= 0x30 && bytes[at] <= 0x3F) {
    const char c = bytes[at++];
    if (c >= '0' && c <= '9') {
      if (!in_subparameter && value < 100000) value = value * 10 + (c - '0');
    } else if (c == ';') {
      sequence.parameters.push_back(value);
      value = 0;
      in_subparameter = false;
    } else if (c == ':') {
      in_subparameter = true;
    }
  }
  sequence.end = at;
  if (at >= bytes.size()) return at - start > kLongestSequence ? SequenceState::kMalformed : SequenceState::kIncomplete;
  const char final = bytes[at];
  if ((final < 0x40 || final > 0x7E) && final != '$') return SequenceState::kMalformed;
  if (at > start) sequence.parameters.push_back(value);
  sequence.final = final;
  sequence.end = at + 1;
  return SequenceState::kComplete;
}

std::optional<Key> csi_key(const Sequence& s) {
  const auto parameter = [&s](size_t i) { return i < s.parameters.size() ? s.parameters[i] : 0; };
  const uint8_t modifiers = xterm_modifiers(parameter(1));
  if (const auto key = letter_key(s.final, modifiers)) return key;
  switch (s.final) {
    case 'Z': return named(NamedKey::kTab, uint8_t(modifiers | kLeftShift));
    case 'a': return named(NamedKey::kUp, kLeftShift);  // rxvt's Shift with the cursor keys
    case 'b': return named(NamedKey::kDown, kLeftShift);
    case 'c': return named(NamedKey::kRight, kLeftShift);
    case 'd': return named(NamedKey::kLeft, kLeftShift);
    case 'u': return code_key(parameter(0), modifiers);
    case '~':
      if (parameter(0) == 27) return code_key(parameter(2), modifiers);  // xterm's modifyOtherKeys
      return tilde_key(parameter(0), modifiers);
    case '$': return tilde_key(parameter(0), kLeftShift);  // rxvt
    case '^': return tilde_key(parameter(0), kCtrl);
    case '@': return tilde_key(parameter(0), kCtrl | kLeftShift);
    default: return std::nullopt;
  }
}

std::optional<Key> ss3_key(const Sequence& s) {
  const uint8_t modifiers = s.parameters.empty() ? 0 : xterm_modifiers(s.parameters.back());
  if (const auto key = letter_key(s.final, modifiers)) return key;
  // rxvt's Ctrl with the cursor keys, then the keypad in application mode.
  static constexpr std::string_view kRxvtCtrl = "abcd";
  static constexpr NamedKey kArrows[] = {NamedKey::kUp, NamedKey::kDown, NamedKey::kRight, NamedKey::kLeft};
  if (const size_t i = kRxvtCtrl.find(s.final); i != std::string_view::npos) return named(kArrows[i], kCtrl);
  if (s.final == 'M') return named(NamedKey::kEnter, modifiers);
  if (s.final >= 'j' && s.final <= 'y') return character("*+,-./0123456789"[s.final - 'j'], modifiers);
  return std::nullopt;
}

Step decode_one(std::string_view bytes, size_t at, bool quiet, const DecoderSettings& settings);

Step escape(std::string_view bytes, size_t at, bool quiet, const DecoderSettings& settings) {
  if (at + 1 >= bytes.size()) return quiet ? key_step(1, named(NamedKey::kEsc)) : incomplete();
  const char introducer = bytes[at + 1];
  if (introducer == '[' || introducer == 'O') {
    // The Linux console's F1-F5: ESC [ [ A ... ESC [ [ E.
    if (introducer == '[' && at + 2 < bytes.size() && bytes[at + 2] == '[') {
      if (at + 3 >= bytes.size()) return quiet ? drop(3) : incomplete();
      const char final = bytes[at + 3];
      if (final >= 'A' && final <= 'E') return key_step(4, function(final - 'A' + 1));
      return drop(3);
    }
    Sequence sequence;
    switch (read_sequence(bytes, at + 2, sequence)) {
      case SequenceState::kIncomplete:
        if (!quiet) return incomplete();
        // Nothing came after the introducer: the user typed Alt with it.
        if (at + 2 == bytes.size()) return key_step(2, character(introducer, kAlt));
        return drop(bytes.size() - at);
      case SequenceState::kMalformed:
        return drop(sequence.end - at);
      case SequenceState::kComplete: {
        const std::optional<Key> key = introducer == '[' ? csi_key(sequence) : ss3_key(sequence);
        if (!key) return drop(sequence.end - at);
        return key_step(sequence.end - at, *key);
      }
    }
  }
  // Esc before a key is Alt with it.
  Step step = decode_one(bytes, at + 1, quiet, settings);
  if (step.kind == Step::Kind::kIncomplete) return step;
  step.length += 1;
  if (step.kind == Step::Kind::kKey) {
    // No key types a character code with Alt: it comes as it is, as does Ctrl-Break.
    if (step.key.kind != Key::Kind::kBreak && step.key.kind != Key::Kind::kCode) step.key.modifiers |= kAlt;
  }
  return step;
}

Step decode_one(std::string_view bytes, size_t at, bool quiet, const DecoderSettings& settings) {
  const uint8_t byte = uint8_t(bytes[at]);
  if (byte == kEsc) return escape(bytes, at, quiet, settings);
  if (byte < 0x20 || byte == 0x7F) return control_character(byte, settings);
  if (byte < 0x80) return key_step(1, character(char(byte)));
  return utf8_character(bytes, at, quiet);
}

}  // namespace

DecodedInput decode_terminal_input(std::string_view bytes, bool quiet, const DecoderSettings& settings) {
  DecodedInput decoded;
  size_t at = 0;
  while (at < bytes.size()) {
    const Step step = decode_one(bytes, at, quiet, settings);
    if (step.kind == Step::Kind::kIncomplete) break;
    if (step.kind == Step::Kind::kKey)
      if (const std::optional<TerminalInput> input = to_input(step.key)) decoded.keys.push_back(*input);
    at += step.length;
  }
  decoded.consumed = at;
  return decoded;
}

}  // namespace frontend
