#pragma once
// A handler for a JSON parser's events that takes in every value and keeps
// none, for a first pass that only finds whether a text is refused before
// any value is built. A handler built on it hides the events it looks at.

#include <cstddef>

namespace vantarrows {

template <typename Json> class CJsonDiscard {
public:
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(typename Json::number_integer_t) { return true; }
    bool number_unsigned(typename Json::number_unsigned_t) { return true; }
    bool number_float(typename Json::number_float_t, const typename Json::string_t&) { return true; }
    bool string(typename Json::string_t&) { return true; }
    bool binary(typename Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(typename Json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
};

} // namespace vantarrows
