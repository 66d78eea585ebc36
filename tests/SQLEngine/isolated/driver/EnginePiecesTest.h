#ifndef VIREO_TESTS_ENGINEPIECESTEST_H
#define VIREO_TESTS_ENGINEPIECESTEST_H

// The fixture of the driver tests that read values with SQLGetData in
// pieces: the pieces of one cell as the driver answered them, and the check
// that they follow the protocol (each truncated piece a full buffer, the
// last one its own length, then SQL_NO_DATA).

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "EngineDriverTest.h"

namespace EngineDriverTests
{
    // What one SQLGetData call answered.
    struct Piece
    {
        SQLRETURN m_rc;
        SQLLEN m_indicator;
        std::string m_bytes;

        bool operator==(const Piece& in_other) const
        {
            return (m_rc == in_other.m_rc) && (m_indicator == in_other.m_indicator) && (m_bytes == in_other.m_bytes);
        }
    };

    class EnginePiecesTest : public EngineDriverTest
    {
    protected:
        // The column of the statement's current row read in pieces of
        // in_bufferLength bytes to SQL_NO_DATA.
        static std::vector<Piece> ReadPieces(SQLHSTMT in_statement, SQLUSMALLINT in_column, SQLSMALLINT in_cType,
                                             SQLLEN in_bufferLength)
        {
            std::vector<Piece> pieces;
            std::vector<char> buffer(static_cast<std::size_t>(in_bufferLength));
            for (;;)
            {
                Piece piece = { SQL_ERROR, 0, std::string() };
                piece.m_rc =
                    SQLGetData(in_statement, in_column, in_cType, buffer.data(), in_bufferLength, &piece.m_indicator);
                if (SQL_NO_DATA == piece.m_rc)
                {
                    pieces.push_back(piece);
                    return pieces;
                }
                if (!SQL_SUCCEEDED(piece.m_rc) || (pieces.size() > 100000))
                {
                    ADD_FAILURE() << "column " << in_column << ": "
                                  << FirstRecord(SQL_HANDLE_STMT, in_statement).m_message;
                    return pieces;
                }
                const std::size_t room = buffer.size() - ((SQL_C_WCHAR == in_cType) ? 2 : 1);
                const bool whole = (SQL_NULL_DATA != piece.m_indicator) && (SQL_NO_TOTAL != piece.m_indicator) &&
                                   (static_cast<std::size_t>(piece.m_indicator) <= room);
                if (SQL_NULL_DATA != piece.m_indicator)
                {
                    piece.m_bytes.assign(buffer.data(), whole ? static_cast<std::size_t>(piece.m_indicator) : room);
                }
                pieces.push_back(piece);
            }
        }

        // The pieces of one value: its bytes in order, each truncated piece
        // a full buffer of in_room bytes with 01004 and the length of what
        // remains (or no total), the last one SQL_SUCCESS with its own
        // length, then SQL_NO_DATA; NULL one piece. Its bytes joined, "NULL"
        // for NULL.
        static std::string CheckPieces(const std::vector<Piece>& in_pieces, std::size_t in_room)
        {
            if ((3 > in_pieces.size()) && !in_pieces.empty() && (SQL_NULL_DATA == in_pieces.front().m_indicator))
            {
                EXPECT_EQ(SQL_SUCCESS, in_pieces.front().m_rc);
                EXPECT_EQ(2u, in_pieces.size());
                return "NULL";
            }
            std::string value;
            for (const Piece& piece : in_pieces)
            {
                value += piece.m_bytes;
            }
            std::size_t read = 0;
            for (std::size_t i = 0; i < in_pieces.size(); ++i)
            {
                const Piece& piece = in_pieces[i];
                SCOPED_TRACE("piece " + std::to_string(i) + " of " + std::to_string(in_pieces.size()));
                if (i + 1 == in_pieces.size())
                {
                    EXPECT_EQ(SQL_NO_DATA, piece.m_rc);
                    break;
                }
                const std::size_t remaining = value.size() - read;
                if (i + 2 == in_pieces.size())
                {
                    EXPECT_EQ(SQL_SUCCESS, piece.m_rc);
                    EXPECT_EQ(static_cast<SQLLEN>(remaining), piece.m_indicator);
                }
                else
                {
                    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, piece.m_rc);
                    EXPECT_EQ(in_room, piece.m_bytes.size());
                    EXPECT_TRUE((SQL_NO_TOTAL == piece.m_indicator) ||
                                (static_cast<SQLLEN>(remaining) == piece.m_indicator))
                        << piece.m_indicator << " of " << remaining;
                }
                read += piece.m_bytes.size();
            }
            return value;
        }
    };
}

#endif
