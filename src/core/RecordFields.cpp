#include "core/RecordFields.h"

#include "core/CRecordWriter.h"

namespace vantarrows {

std::string WhyTextsDoNotFit(std::initializer_list<CTextField> fields) {
    // Every field is looked over first; a message is made only for one that does not fit.
    for (const auto& field : fields)
        if (!TextFits(field.text, field.size))
            return WhyTextDoesNotFit(field.label, field.text, field.size);
    return {};
}

namespace {

// Why the text of field number (from 1) in a list labelled label does not
// fit. On its own, so that the texts of the common case, where every field
// fits, are looked over without making room for a label.
[[gnu::noinline]] std::string WhyNumberedTextDoesNotFit(std::string_view label, std::size_t number,
                                                        std::string_view text, std::size_t size) {
    return WhyTextDoesNotFit(std::string(label) + " " + std::to_string(number), text, size);
}

} // namespace

std::string WhyTextsDoNotFit(std::string_view label, std::span<const std::string> texts,
                             std::size_t size) {
    // The label is made only for a text that does not fit.
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (!TextFits(texts[k], size))
            return WhyNumberedTextDoesNotFit(label, k + 1, texts[k], size);
    return {};
}

} // namespace vantarrows
