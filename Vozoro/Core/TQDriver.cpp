#include "Vozoro/TQDriver.h"

#include <sqltypes.h>

#include "DriverSupport/DSLogger.h"
#include "DriverSupport/DSLoggerFactory.h"
#include "DriverSupport/DSProductHelper.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/RURMessageSource.h"
#include "Support/AttributeData.h"
#include "Support/ILogger.h"
#include "Support/SqlTypeMetadata.h"
#include "Vozoro/TQConnection.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQEnvironment.h"
#include "Vozoro/TQParameterDescriptions.h"
#include "Vozoro/TQStatement.h"
#include "Vozoro/TQUtilityFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* DRIVER_CLASS = "TQDriver";
        // The message components of the driver-support and identity layers.
        constexpr int DS_MESSAGE_COMPONENT = 110;
        constexpr int IAM_MESSAGE_COMPONENT = 860;

        // Character data of the service is UTF-8 on the narrow and the wide
        // data-source side alike.
        constexpr vireo_int16 UTF8_DATA_ENCODING = 0;

        // The ODBC layer must not log the SQL text at prepare: it may carry
        // literal secrets.
        constexpr vireo_int32 NO_QUERY_LOG_AT_PREPARE = 0;

        class TQODBCSemantics : public RUR::ODBCSemantics
        {
        public:
            // Every statement takes effect when it runs: autocommit off is
            // accepted and changes nothing, though the data source can be
            // written.
            bool AllowFakeTransactions(RUR::IConnection& /* in_connection */) override { return true; }

            bool StrictFowardOnlyCursorOrientation(RUR::IConnection& in_connection) override
            {
                return static_cast<TQConnection&>(in_connection).IsStrictForwardOnly();
            }

            // The service describes no parameter: the statement answers what
            // the driver can know of the marker (TQParameterDescriptions),
            // never the application's binding, which pyodbc would take for
            // the size of its arrays and the scale of its values.
            void SQLDescribeParamPostHook(RUR::IStatement& in_statement, SQLUSMALLINT in_number,
                                          SQLSMALLINT* io_dataType, SQLULEN* io_size, SQLSMALLINT* io_decimalDigits,
                                          SQLSMALLINT* io_nullable,
                                          const Support::SqlTypeMetadata& /* in_metadata */) override
            {
                TQParameterDescriptions::Description description = {};
                if (!static_cast<TQStatement&>(in_statement).DescribeParameter(in_number, description))
                {
                    return;
                }
                if (nullptr != io_dataType)
                {
                    *io_dataType = description.m_type;
                }
                if (nullptr != io_size)
                {
                    *io_size = static_cast<SQLULEN>(description.m_size);
                }
                if (nullptr != io_decimalDigits)
                {
                    *io_decimalDigits = description.m_digits;
                }
                if (nullptr != io_nullable)
                {
                    *io_nullable = description.m_nullable;
                }
            }

            // A value the statement compares with a column goes whole in a
            // wider type of its kind where the type described cannot hold
            // it (5.5 as an integer's): the comparison is the application's,
            // which the service runs and which then matches no row.
            bool MayWidenParameterValue(RUR::IStatement& in_statement, SQLUSMALLINT in_number) override
            {
                return static_cast<TQStatement&>(in_statement).MayWidenParameter(in_number);
            }

            // A row count refuses a value that is no whole number from 0 to
            // BIGINT's largest with records of its own (2.5, 'two', 2^64-1),
            // whatever the application bound it as.
            bool JudgesParameterValue(RUR::IStatement& in_statement, SQLUSMALLINT in_number) override
            {
                return static_cast<TQStatement&>(in_statement).IsRowCountParameter(in_number);
            }

            // An application that passes "" for both (PHP's odbc_connect,
            // isql DSN "" "") means the DSN's credentials, not empty ones.
            void SQLConnectEmptyStringAsNull(bool& out_userNameAsNull, bool& out_passwordAsNull) override
            {
                out_userNameAsNull = true;
                out_passwordAsNull = true;
            }
        };
    }

    TQDriver::TQDriver() :
        m_driverLog(DriverSupport::DSLoggerFactory::CreateLogger(
            DriverSupport::DSProductHelper::GetStandardizedDriverLogFileName()))
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_driverLog, TQ_LOG_COMPONENT, DRIVER_CLASS, "TQDriver");
        try
        {
            RUR::RURMessageSource* messages =
                static_cast<RUR::RURMessageSource*>(GetMessageSource().Get());
            messages->RegisterMessages("TQMessages", TQ_MESSAGE_COMPONENT);
            messages->RegisterMessages("DSMessages", DS_MESSAGE_COMPONENT);
            messages->RegisterMessages("DSIamMessages", IAM_MESSAGE_COMPONENT);
            DriverSupport::DSProductHelper::LogProductInfo(*m_driverLog);
            const vireo_wstring& vendor = DriverSupport::DSProductHelper::GetVendorName();
            if (!vendor.IsEmpty())
            {
                messages->SetVendorName(vendor);
            }
            SetDriverPropertyValues();
        }
        catch (...)
        {
            delete m_driverLog;
            throw;
        }
    }

    TQDriver::~TQDriver()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_driverLog, TQ_LOG_COMPONENT, DRIVER_CLASS, "~TQDriver");
        delete m_driverLog;
    }

    RUR::IEnvironment* TQDriver::CreateEnvironment()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_driverLog, TQ_LOG_COMPONENT, DRIVER_CLASS,
                                        "CreateEnvironment");
        return new TQEnvironment(this);
    }

    ILogger* TQDriver::GetDriverLog()
    {
        return m_driverLog;
    }

    RUR::ODBCSemantics* TQDriver::CreateODBCSemantics()
    {
        return new TQODBCSemantics();
    }

    Support::AutoPtr<Support::UtilityFactory> TQDriver::CreateUtilityFactory()
    {
        return Support::AutoPtr<Support::UtilityFactory>(new TQUtilityFactory());
    }

    void TQDriver::SetDriverPropertyValues()
    {
        using DriverSupport::DSProductHelper;
        SetProperty(RUR::RUR_DRIVER_DRIVER_NAME,
                    AttributeData::MakeNewWStringAttributeData(DSProductHelper::GetDriverName()));
        SetProperty(RUR::RUR_DRIVER_LOG_QUERY_AT_PREPARE,
                    AttributeData::MakeNewInt32AttributeData(NO_QUERY_LOG_AT_PREPARE));
        SetProperty(RUR::RUR_DRIVER_STRING_DATA_ENCODING,
                    AttributeData::MakeNewInt16AttributeData(UTF8_DATA_ENCODING));
        SetProperty(RUR::RUR_DRIVER_WIDE_STRING_DATA_ENCODING,
                    AttributeData::MakeNewInt16AttributeData(UTF8_DATA_ENCODING));
        SetProperty(RUR::RUR_DRIVER_DRIVER_VER,
                    AttributeData::MakeNewWStringAttributeData(DSProductHelper::GetVersionNumber()));
    }
}
}
