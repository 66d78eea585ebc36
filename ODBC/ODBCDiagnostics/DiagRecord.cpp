/*
 * Builds and copies single diagnostic records, tells errors from warnings and no-data, and
 * computes a numeric rank for each. Classification reads the first two characters of the SQLSTATE,
 * so that must be set before either check runs. The rank is stored, not derived on demand, so it
 * goes stale if the state or cause flag changes without another update.
 */
#include "ODBC/DiagRecord.h"

#include "ODBC/StateUtilities.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const vireo_int32 RANK_ISO_WARNING = 1;
        const vireo_int32 RANK_ODBC_WARNING = 0;
        const vireo_int32 RANK_NO_DATA = 100;
        // The gap to RANK_ERROR exceeds the ISO bonus, so an ordinary ISO error at 201 still ranks
        // below a transaction error at 250.
        const vireo_int32 RANK_TRANSACTION_ERROR = 250;
        const vireo_int32 RANK_ERROR = 200;
        const vireo_int32 RANK_CAUSE = 150;
        // Added to an error whose state ISO 9075 defines.
        const vireo_int32 RANK_ISO_BONUS = 1;

        bool IsTransactionState(DiagState in_state)
        {
            switch (in_state)
            {
                case DIAG_CONN_FAILURE_IN_TRANSACTION:
                case DIAG_INVALID_TRANSACTION_STATE:
                case DIAG_TRANSACTION_STATE_UNKNOWN:
                case DIAG_TRANSACTION_STILL_ACTIVE:
                case DIAG_TRANSACTION_ROLLED_BACK:
                case DIAG_TRANSACTION_SERIALIZATION_FAILURE:
                case DIAG_TRANSACTION_INTEG_CONSTRAINT_VIOLATION:
                case DIAG_STMT_COMPLETION_UNKNOWN:
                case DIAG_INVALID_TRANSACTION_OPCODE:
                    return true;
                default:
                    return false;
            }
        }
    }

    DiagRecord::DiagRecord() :
        m_messageText(&m_message),
        m_rowNumber(-1),
        m_columnNumber(-1),
        m_diagState(DIAG_GENERAL_ERROR),
        m_rank(0),
        m_nativeErrorCode(0),
        m_isCause(false)
    {
    }

    // If the source points at its own text, the copy must point at its own m_message; copying that
    // pointer would leave it dangling once the source dies. Otherwise both records share the
    // external text.
    DiagRecord::DiagRecord(const DiagRecord& in_other) :
        m_message(in_other.m_message),
        m_messageText(in_other.HasOwnMessageText() ? &m_message : in_other.m_messageText),
        m_rowNumber(in_other.m_rowNumber),
        m_columnNumber(in_other.m_columnNumber),
        m_diagState(in_other.m_diagState),
        m_sqlState(in_other.m_sqlState),
        m_rank(in_other.m_rank),
        m_nativeErrorCode(in_other.m_nativeErrorCode),
        m_isCause(in_other.m_isCause)
    {
    }

    // Classes 01 and 02 are not errors; HY000 is, by its first character.
    bool DiagRecord::IsError() const
    {
        VIREO_ASSERT(m_sqlState.IsSet());
        const char* sqlState = m_sqlState.c_str();
        return ('0' != sqlState[0]) || (('1' != sqlState[1]) && ('2' != sqlState[1]));
    }

    void DiagRecord::UpdateRank()
    {
        VIREO_ASSERT(m_sqlState.IsSet());
        const char* sqlState = m_sqlState.c_str();
        const bool isODBCSpecific = StateUtilities::IsStateODBCSpecific(m_diagState);
        // Tested first, so a cause gets 150 whatever its SQLSTATE, even a transaction state.
        if (m_isCause)
        {
            m_rank = RANK_CAUSE;
        }
        else if ('0' == sqlState[0] && '1' == sqlState[1])
        {
            m_rank = isODBCSpecific ? RANK_ODBC_WARNING : RANK_ISO_WARNING;
        }
        else if ('0' == sqlState[0] && '2' == sqlState[1])
        {
            m_rank = RANK_NO_DATA;
        }
        else
        {
            m_rank = (IsTransactionState(m_diagState) ? RANK_TRANSACTION_ERROR : RANK_ERROR) +
                     (isODBCSpecific ? 0 : RANK_ISO_BONUS);
        }
    }
}
}
