#ifndef VIREO_VOZORO_TQSTATEMENT_H
#define VIREO_VOZORO_TQSTATEMENT_H

#include <memory>
#include <string>

#include "RUR/RURStatement.h"
#include "Support/CriticalSection.h"
#include "Vozoro/TQParameterDescriptions.h"
#include "Vozoro/VozoroSettings.h"

namespace Vireo
{
namespace Vozoro
{
    class TQConnection;
    struct TQExecutionContext;

    // One statement handle's data-store object: it remembers its connection,
    // the connection's settings, the catalog current when it was made and the
    // name of its server-side prepared statement.
    class TQStatement : public RUR::RURStatement
    {
    public:
        TQStatement(TQConnection* in_connection, VozoroSettings& in_settings, const std::string& in_catalog);

        ~TQStatement() override;

        // A new TQDataEngine over this statement and its catalog; the caller owns it.
        Support::AutoPtr<RUR::IDataEngine> CreateDataEngine() override;

        // SQLCancel while the statement's call runs an execution that no
        // query manager holds yet: what the query executor's construction runs
        // (the probe of a prepared query, an EXECUTE), or a catalog function's
        // requests and metadata queries. Its query is stopped at the service,
        // its requests in flight are cut, and nothing of it starts any more.
        // ClearCancel forgets the cancel. From the cancelling thread, with the
        // ODBC statement's cancel lock held.
        void OnCancel() override;
        void ClearCancel() override;

        // The execution that the statement's call runs now (null: none any
        // more); its owner keeps it alive meanwhile (TQRunningExecution). A
        // cancel that came before marks it cancelled at once.
        void SetRunningExecution(TQExecutionContext* in_context);

        // The connection's next prepared-statement name.
        Support::vireo_wstring GetPreparedStatementCounter();

        // An empty name clears it.
        void AddPreparedStatement(const std::string& in_name);

        // The markers of the text the statement was last prepared with; each
        // preparation replaces them.
        void SetParameterDescriptions(std::unique_ptr<TQParameterDescriptions> in_descriptions);

        // What SQLDescribeParam answers for marker in_number (the first call
        // may read the catalog); false before any preparation.
        bool DescribeParameter(vireo_uint16 in_number, TQParameterDescriptions::Description& out_description);

        // Whether a value of marker in_number that its bound type cannot
        // hold goes as a wider type of its kind
        // (TQParameterDescriptions::MayWiden); false before any preparation.
        bool MayWidenParameter(vireo_uint16 in_number) const;

        // Whether marker in_number stands where a row count does
        // (TQParameterDescriptions::IsRowCount); false before any
        // preparation.
        bool IsRowCountParameter(vireo_uint16 in_number) const;

        // The service runs a query until it ends or is cancelled: a query
        // time-out other than 0 is not supported, and 0 takes its place (the
        // application sees 01S02), never a value that would be ignored.
        bool IsValueSupported(RUR::RURStmtPropertyKey in_key, Support::AttributeData* in_value) override;

        Support::AttributeData* GetNewSimilarValue(RUR::RURStmtPropertyKey in_key,
                                                   Support::AttributeData* in_requested) override;

        const std::string& GetPreparedStatementName() const
        {
            return m_preparedStatementName;
        }

        const std::string& GetCatalog() const
        {
            return m_catalog;
        }

        TQConnection* GetConnection() const
        {
            return m_connection;
        }

        VozoroSettings& GetSettings() const
        {
            return m_settings;
        }

    private:
        TQConnection* m_connection;
        std::string m_catalog;
        VozoroSettings& m_settings;
        std::string m_preparedStatementName;
        std::unique_ptr<TQParameterDescriptions> m_parameterDescriptions;
        // Guards the next two; held while a cancel stops the run, so that
        // the executor cannot end it meanwhile.
        Support::CriticalSection m_cancelLock;
        TQExecutionContext* m_runningExecution;
        bool m_isCancelRequested;
    };
}
}

#endif
