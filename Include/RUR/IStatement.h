#ifndef VIREO_RUR_ISTATEMENT_H
#define VIREO_RUR_ISTATEMENT_H

#include <map>
#include <vector>

#include "RUR/IBatchResult.h"
#include "RUR/IDataEngine.h"
#include "RUR/IWarningSource.h"
#include "RUR/RURStmtPropertyKey.h"
#include "Support/AttributeType.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
    class ILogger;
    class IWarningListener;
}

namespace RUR
{
    class IConnection;
    class InterceptingWarningListener;

    // The statement contract between the ODBC statement handle and a driver:
    // one per statement handle, made by IConnection::CreateStatement.
    // Property values are owned by the statement: SetProperty takes them over
    // and GetProperty lends them.
    class IStatement : public IWarningSource
    {
    public:
        IStatement();

        // Also deletes the warning interceptor of batch execution.
        ~IStatement() override;

        // GetMessageSource, GetWarningListener and RegisterWarningListener
        // come from IWarningSource.

        // Replaces the contents of out_properties with copies of every
        // property; the old values there are deleted.
        virtual void ClonePropertyMap(
            std::map<RURStmtPropertyKey, Support::AttributeData*>& out_properties) = 0;

        // A new data engine, owned by the caller.
        virtual Support::AutoPtr<IDataEngine> CreateDataEngine() = 0;

        // Prepares and executes each text, which must have no parameters and
        // give exactly one row count, and reports one outcome per text
        // executed (owned by the caller). Errors of a text are kept out of
        // the statement's diagnostics and reported as its outcome; warnings
        // reach the diagnostics at once. Bit 0 of the connection's
        // RUR_CONN_STOP_ON_ERROR stops the batch after the first text that
        // failed. Only a failure outside the texts' own work escapes, with
        // the statement's listener registered again.
        virtual Support::AutoPtr<IBatchResult> ExecuteBatch(
            const std::vector<Support::vireo_wstring>& in_sqlTexts);

        virtual Support::AttributeData* GetCustomProperty(vireo_int32 in_key) = 0;

        virtual Support::AttributeType GetCustomPropertyType(vireo_int32 in_key) = 0;

        virtual Support::ILogger* GetLog() = 0;

        // The nearest supported value, owned by the caller, or null.
        virtual Support::AttributeData* GetNewSimilarValue(RURStmtPropertyKey in_key,
                                                           Support::AttributeData* in_requested) = 0;

        virtual IConnection* GetParentConnection() = 0;

        // Lent, never null.
        virtual Support::AttributeData* GetProperty(RURStmtPropertyKey in_key) = 0;

        virtual bool IsCustomProperty(vireo_int32 in_key) = 0;

        virtual bool IsValueSupported(RURStmtPropertyKey in_key, Support::AttributeData* in_value) = 0;

        virtual void NotifyCursorNameChange(const Support::vireo_wstring& in_cursorName) = 0;

        // Takes in_value over.
        virtual void SetCustomProperty(vireo_int32 in_key, Support::AttributeData* in_value) = 0;

        // Takes in_value over.
        virtual void SetProperty(RURStmtPropertyKey in_key, Support::AttributeData* in_value) = 0;

        virtual void OnCancel() = 0;

        virtual void ClearCancel() = 0;

    protected:
        // Set by the first batch execution, owned.
        InterceptingWarningListener* m_batchWarningInterceptor;

    private:
        IStatement(const IStatement&) = delete;
        IStatement& operator=(const IStatement&) = delete;
    };
}
}

#endif
