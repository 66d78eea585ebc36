// The browser sign-in's loopback listener: one request as its parser reads it
// from the connection's stream, which hands the bytes over in the pieces the
// input chooses (as several reads of the socket would), then the answers the
// listener asks of a finished request. The parser swallows its own refusals
// and reports them in its result; nothing is caught here.
//
// Input: [piece size][request bytes...].

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>

#include "DriverIamSupport/Parser.h"

namespace
{
    // At most m_piece bytes per underflow, like a socket read.
    class PieceBuffer : public std::streambuf
    {
    public:
        PieceBuffer(const char* in_data, std::size_t in_size, std::size_t in_piece) :
            m_next(in_data), m_end(in_data + in_size), m_piece(in_piece)
        {
        }

    protected:
        int_type underflow() override
        {
            if (m_next == m_end)
            {
                return traits_type::eof();
            }
            const std::size_t size = std::min<std::size_t>(m_piece, static_cast<std::size_t>(m_end - m_next));
            char* begin = const_cast<char*>(m_next);
            setg(begin, begin, begin + size);
            m_next += size;
            return traits_type::to_int_type(*begin);
        }

    private:
        const char* m_next;
        const char* m_end;
        std::size_t m_piece;
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    if (0 == in_size)
    {
        return 0;
    }
    const std::size_t piece = 1 + in_data[0] % 64;
    PieceBuffer buffer(reinterpret_cast<const char*>(in_data + 1), in_size - 1, piece);
    std::istream stream(&buffer);
    Parser parser(nullptr, "POST", "/vozoro", "HTTP/1.1", 8192);
    if (Parser::PARSE_COMPLETE == parser.Parse(stream))
    {
        parser.RetrieveAuthCode("state");
        parser.RetrieveSamlResponse();
        parser.FindHeader("Host");
        parser.FindParameter("code");
    }
    return 0;
}
