#ifndef VIREO_ODBC_DIAGRECORD_H
#define VIREO_ODBC_DIAGRECORD_H

#include "Support/DiagState.h"
#include "Support/SQLState.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    // One status record of a handle's diagnostic area. Owned by its
    // DiagManager, which fills the fields directly.
    class DiagRecord
    {
    public:
        // Empty text, SQLSTATE not set, rank 0, no cause.
        DiagRecord();

        // The copy's text points at its own message when the original's did;
        // otherwise at the same shared text, which the new owner must re-point
        // at a text of its own.
        DiagRecord(const DiagRecord& in_other);

        DiagRecord& operator=(const DiagRecord&) = delete;

        // The sort key of the retrieval order: errors before "no data" before
        // warnings, transaction errors first, ISO-defined states before
        // ODBC-defined ones, and the cause of an error of the call after
        // every error. Judged on the class of the reported SQLSTATE (which
        // must be set) and on the diagnostic state.
        void UpdateRank();

        // An error, not a warning or "no data", by the class of the reported
        // SQLSTATE (which must be set).
        bool IsError() const;

        bool HasOwnMessageText() const
        {
            return m_messageText == &m_message;
        }

        Support::vireo_wstring m_message;

        // SQL_DIAG_MESSAGE_TEXT: m_message or the manager's shared truncation
        // text.
        const Support::vireo_wstring* m_messageText;

        // After parameter-set mapping; -1 for none, -2 for not determined.
        vireo_signed_native m_rowNumber;

        vireo_int32 m_columnNumber;

        Support::DiagState m_diagState;

        // As reported: the ODBC 2.x form for an ODBC 2.x application.
        Support::SQLState m_sqlState;

        vireo_int32 m_rank;

        vireo_int32 m_nativeErrorCode;

        // An error an earlier call met, which explains an error of this
        // call's: it follows that error whatever its state.
        bool m_isCause;
    };
}
}

#endif
