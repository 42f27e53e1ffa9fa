#pragma once
// The output side of the character sheet: takes Latin-1 text pieces and
// writes them as a text file is stored, UTF-8 with carriage return plus line
// feed at every line end; tabs and form feeds pass as they are. The pieces
// go either to a stream, a piece at a time, or onto the end of a string,
// gathered as they come and encoded together at each Flush.

#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

class CSheetStream {
public:
    explicit CSheetStream(std::ostream& out);
    explicit CSheetStream(std::string& into);
    ~CSheetStream();
    CSheetStream(const CSheetStream&) = delete;
    CSheetStream& operator=(const CSheetStream&) = delete;

    // Pieces of a line: a decimal number right-aligned in at least width
    // places (as "%*d" and "%lu" print it), and a text cut to its first n
    // characters or followed by spaces up to n.
    struct Decimal {
        long long value;
        std::size_t width = 0;
    };
    struct Padded {
        std::string_view text;
        std::size_t n;
    };

    // Writes the pieces one after another, as one text: texts (string
    // literals among them), Decimal and Padded.
    template <typename... Pieces>
    void WriteAll(const Pieces&... pieces) {
        char* to = Room((Bound(pieces) + ...));
        char* const from = to;
        ((to = Place(to, pieces)), ...);
        m_size += static_cast<std::size_t>(to - from);
        Written();
    }
    void Write(std::string_view latin1) { WriteAll(latin1); }
    void WritePadded(std::string_view latin1, std::size_t n) { WriteAll(Padded{latin1, n}); }
    void WriteDecimal(long long value, std::size_t width = 0) { WriteAll(Decimal{value, width}); }
    // Puts what was written so far onto the end of the string (or the stream).
    void Flush();

private:
    // The room kept past every piece: a piece's blanks are stored sixteen at
    // a time, and may run on into it.
    static constexpr std::size_t kSlack = 64;

    // Room for n more bytes of text at its end, and the slack after them.
    char* Room(std::size_t n) {
        if (m_text.size() - m_size < n + kSlack)
            Grow(n + kSlack);
        return m_text.data() + m_size;
    }
    void Grow(std::size_t n);

    // The most bytes a piece can take.
    template <std::size_t N>
    static constexpr std::size_t Bound(const char (&)[N]) {
        return N - 1;
    }
    static std::size_t Bound(std::string_view text) { return text.size(); }
    static std::size_t Bound(const std::string& text) { return text.size(); }
    static std::size_t Bound(const Padded& text) { return text.n; }
    static std::size_t Bound(const Decimal& number) { return number.width > kDigits ? number.width : kDigits; }

    // Each piece written at to; gives the end of what it wrote.
    template <std::size_t N>
    static char* Place(char* to, const char (&literal)[N]) {
        std::memcpy(to, literal, N - 1);
        return to + (N - 1);
    }
    static char* Place(char* to, std::string_view text) {
        CopyShort(to, text.data(), text.size());
        return to + text.size();
    }
    static char* Place(char* to, const std::string& text) { return Place(to, std::string_view(text)); }
    static char* Place(char* to, const Padded& text) {
        const std::size_t size = text.text.size() < text.n ? text.text.size() : text.n;
        Blanks(to, text.n);
        CopyShort(to, text.text.data(), size);
        return to + text.n;
    }
    static char* Place(char* to, const Decimal& number) {
        // The numbers of a sheet are mostly of one to three digits.
        if (number.value >= 0 && number.value < 1000) {
            const auto v = static_cast<unsigned>(number.value);
            const std::size_t size = 1 + static_cast<std::size_t>(v >= 10) + static_cast<std::size_t>(v >= 100);
            const std::size_t blanks = size < number.width ? number.width - size : 0;
            Blanks(to, blanks);
            to += blanks;
            if (v < 10) {
                to[0] = static_cast<char>('0' + v);
                return to + 1;
            }
            if (v >= 100)
                to[0] = static_cast<char>('0' + v / 100);
            std::memcpy(to + size - 2, kDigitPairs + 2 * (v % 100), 2);
            return to + size;
        }
        return PlaceLong(to, number);
    }
    static char* PlaceLong(char* to, const Decimal& number);
    // "00" to "99", each number's two digits at twice its place.
    static constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324"
                                          "25262728293031323334353637383940414243444546474849"
                                          "50515253545556575859606162636465666768697071727374"
                                          "75767778798081828384858687888990919293949596979899";
    // The longest decimal number: a sign and nineteen digits.
    static constexpr std::size_t kDigits = 20;
    // At least n blanks at to, sixteen at a time (n at most the slack past n).
    static void Blanks(char* to, std::size_t n) {
        char blanks[16];
        std::memset(blanks, ' ', sizeof blanks);
        for (std::size_t i = 0; i < n; i += sizeof blanks)
            std::memcpy(to + i, blanks, sizeof blanks);
    }
    // Copies n bytes; the pieces of a sheet are short, and a copy of up to
    // thirty-two bytes goes as two overlapping moves of a fixed size.
    static void CopyShort(char* to, const char* from, std::size_t n) {
        if (n >= 16) {
            if (n > 32) {
                std::memcpy(to, from, n);
                return;
            }
            Move<16>(to, from, n);
        } else if (n >= 8) {
            Move<8>(to, from, n);
        } else if (n >= 4) {
            Move<4>(to, from, n);
        } else if (n != 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }
    // The first and the last size bytes of n, for size <= n <= 2 * size.
    template <std::size_t size>
    static void Move(char* to, const char* from, std::size_t n) {
        char head[size];
        char tail[size];
        std::memcpy(head, from, size);
        std::memcpy(tail, from + n - size, size);
        std::memcpy(to, head, size);
        std::memcpy(to + n - size, tail, size);
    }
    // A piece for the stream goes out as it comes.
    void Written() {
        if (m_out)
            Flush();
    }

    std::ostream* m_out = nullptr;
    std::string* m_into = nullptr;
    // The Latin-1 text not yet encoded, its first m_size bytes; its room is
    // kept from sheet to sheet.
    std::vector<char> m_text;
    std::size_t m_size = 0;
    // The last byte of the text encoded so far, so that a text that already
    // holds a carriage return before its line feed does not get a second one.
    char m_last = '\0';
};

} // namespace vantarrows
