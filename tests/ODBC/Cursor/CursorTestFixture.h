/*
 * Supplies the setup shared by the cursor tests: a fixture that opens a forward-only cursor over a
 * fake result and fetches through a row descriptor, and a helper that turns a thrown ODBC error
 * into comparable fields. A test describes its result, calls Open and then Fetch, which needs an
 * open cursor. The cursor is handed plain pointers to the result and the semantics object, so both
 * must outlive it.
 */
#ifndef VIREO_TESTS_ODBC_CURSORTESTFIXTURE_H
#define VIREO_TESTS_ODBC_CURSORTESTFIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/DataProcessing/ResultDeliveryFakes.h"
#include "ODBC/ForwardOnlyCursor.h"
#include "RUR/IStatement.h"
#include "RUR/RURStmtPropertyKey.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"

namespace CursorTestFixture
{
    using namespace Vireo;
    using namespace ResultDeliveryFakes;

    // What an ODBC call raised: its SQLSTATE, key, row and column.
    struct Raised
    {
        std::string m_state;
        std::string m_key;
        vireo_int32 m_row = -1;
        vireo_int32 m_column = -1;
    };

    // Exceptions of other types pass through and fail the test. If the call returns normally, the
    // state becomes a text that can't equal a five-character SQLSTATE, so a missing error shows up
    // in the comparison.
    template <typename Call>
    Raised Raise(Call in_call)
    {
        Raised raised;
        try
        {
            in_call();
            raised.m_state = "nothing raised";
        }
        catch (const Support::ErrorException& e)
        {
            raised.m_state = e.HasCustomState() ? e.GetCustomState().c_str()
                                                : Support::SQLState(e.GetStateKey()).c_str();
            raised.m_key = e.GetMessageKeyOrText().GetAsUTF8();
            raised.m_row = e.GetRowNumber();
            raised.m_column = e.GetColumnNumber();
        }
        return raised;
    }

    class CursorTest : public ResultDeliveryTest
    {
    protected:
        void SetUp() override
        {
            ResultDeliveryTest::SetUp();
            m_rurConnection->SetProperty(RUR::RUR_CONN_APP_CHAR_ENCODING,
                                         Support::AttributeData::MakeNewInt16AttributeData(Support::ENC_UTF8));
        }

        // The cursor goes first, while the statement and result it was built on still exist.
        void TearDown() override
        {
            m_cursor.reset();
            ResultDeliveryTest::TearDown();
        }

        // The new cursor is built before reset destroys the old one. A test that replaces m_result
        // must therefore reset m_cursor beforehand, or the old cursor would be left with a
        // dangling pointer.
        ODBC::ForwardOnlyCursor& Open(bool in_restricted = false)
        {
            m_cursor.reset(new ODBC::ForwardOnlyCursor(*m_odbcStatement, m_result.get(), &Diagnostics(), false,
                                                       in_restricted, &m_semantics));
            return *m_cursor;
        }

        void SetMaxRows(vireo_unsigned_native in_maxRows)
        {
            m_odbcStatement->GetRURStatement()->SetProperty(
                RUR::RUR_STMT_MAX_ROWS, Support::AttributeData::MakeNewUIntNativeAttributeData(in_maxRows));
        }

        // Takes the descriptor as a parameter so that a test can also bind columns in one other
        // than m_ard, which Fetch uses.
        void Bind(ODBC::AppDescriptor& io_ard, SQLUSMALLINT in_column, SQLSMALLINT in_cType, void* in_buffer,
                  SQLLEN in_bufferLength, SQLLEN* in_lengths, SQLLEN* in_indicators)
        {
            io_ard.SqlBindCol(in_column, in_cType, in_bufferLength, in_buffer, in_lengths, in_indicators);
        }

        void SetBindType(SQLINTEGER in_bindType)
        {
            m_ard->SetHeaderField(SQL_DESC_BIND_TYPE, &in_bindType);
        }

        SQLRETURN Fetch(SQLULEN in_rowsetSize, SQLUSMALLINT* out_statuses, SQLULEN* out_rowsFetched,
                        SQLSMALLINT in_orientation = SQL_FETCH_NEXT, SQLLEN in_offset = 0)
        {
            return m_cursor->FetchRowset(in_orientation, in_offset, in_rowsetSize, *m_ard, out_statuses,
                                         out_rowsFetched);
        }

        TestSemantics m_semantics;
        std::unique_ptr<ODBC::ForwardOnlyCursor> m_cursor;
    };
}

#endif
