#ifndef VIREO_ODBC_STATEMENTATTRIBUTES_H
#define VIREO_ODBC_STATEMENTATTRIBUTES_H

#include <map>

#include <sql.h>

#include "ODBC/Attributes.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
}

namespace ODBC
{
    class Connection;
    class ConnectionAttributes;
    class Descriptor;
    class Statement;

    // The attributes of one statement handle. The ODBC layer keeps the
    // cursor-shaping switches itself; query timeout, maximum rows and length,
    // no-scan and retrieve-data are properties of the RUR statement; the
    // descriptor attributes are fields or handles of the statement's current
    // descriptors; driver-defined ids are the RUR statement's custom
    // properties.
    //
    // A RUR value refused by the RUR statement may be replaced by a similar
    // one (01S02); the value it replaced is saved and restored when the
    // statement's cursor closes (RevertToSavedSettings).
    //
    // The store listens to its connection's store: statement attributes set
    // on the connection reach it. Lock order: the connection store's lock,
    // then this store's lock, then the statement task container's lock.
    class StatementAttributes : public Attributes
    {
    public:
        // Takes the connection's values and defaults, registers with the
        // connection's store and applies the connection's default query
        // timeout. The statement must be far enough built to answer its RUR
        // statement and descriptors; both must outlive the store.
        StatementAttributes(Statement& in_statement, Connection& in_connection);

        // Unregisters from the connection's store.
        ~StatementAttributes() override;

        // A failure changes nothing. Refusals: HYC00 for asynchronous
        // execution or automatic IPD population that is not available, HY017
        // for implementation descriptor handles and foreign implicit
        // descriptors, HY092 for read-only and unknown ids, HY024 for
        // refused values. Warnings 01S02: a cursor type other than
        // forward-only (nothing stored), a RUR value replaced by a similar
        // one, a RUR value that cannot change while the cursor is open
        // (nothing stored).
        void SetAttribute(SQLINTEGER in_attribute, SQLPOINTER in_value,
                          SQLINTEGER in_length) override;

        // The value, lent. The descriptor-backed ids are refused (HY092):
        // only the buffer form answers them. An ODBC-only id without a value
        // raises NoDataException "AttrValNotFound".
        Support::AttributeData* GetAttribute(SQLINTEGER in_attribute);

        // Into an application buffer; a descriptor handle as one
        // pointer-sized value, without an out length.
        void GetAttribute(SQLINTEGER in_attribute, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                          SQLINTEGER* out_length) override;

        // The connection store's notification: applies the ODBC-only and
        // RUR-only ids except SQL_ATTR_ASYNC_ENABLE, which the connection
        // applies through its execution mode; ignores the others.
        void AttributeChanged(SQLINTEGER in_attribute, SQLPOINTER in_value,
                              SQLINTEGER in_length) override;

        // Whether the RUR statement declares the id as driver-defined.
        bool IsCustomAttribute(SQLINTEGER in_attribute);

        // HY092 for an id that is not driver-defined.
        Support::AttributeType GetCustomAttributeType(SQLINTEGER in_attribute);

        // Restores the RUR values replaced by similar ones and empties the
        // saved settings; called when the cursor closes. Nothing is posted
        // and nobody is notified. An entry that fits nowhere stops it with
        // "RevertAttrValueToOrigFailed"; the entries not yet restored are
        // dropped, so the next close starts clean.
        void RevertToSavedSettings();

        // Only forward-only, read-only, non-scrollable, insensitive cursors
        // without bookmarks; the switches accept 0 and 1; every other id any
        // value.
        static bool IsValueSupported(SQLINTEGER in_attribute, const Support::AttributeData& in_value);

        // The answer to a value that IsValueSupported refuses, on a statement
        // or on its connection: a cursor type is answered with the value kept
        // and 01S02 (option value changed), posted to in_listener, since
        // statements only ever have forward-only cursors; a scrollable cursor
        // is refused with HYC00, so that a client that takes any success for
        // one reads forward; any other value is refused with HY024.
        static void AnswerUnsupportedValue(SQLINTEGER in_attribute, const Support::AttributeData& in_value,
                                           Support::IWarningListener& in_listener);

        // The rowset sizes (SQL_ATTR_ROW_ARRAY_SIZE, SQL_ROWSET_SIZE) must be
        // from 1 to DescriptorHelper::MAX_ROWSET_SIZE and SQL_ATTR_PARAMSET_SIZE
        // from 1 to DescriptorHelper::MAX_PARAMSET_SIZE, else HY024 naming the
        // attribute and the value; every other id passes.
        static void CheckArraySize(SQLINTEGER in_attribute, SQLPOINTER in_value);

        // The standard default of an ODBC-only or RUR-only id, owned by the
        // caller; "ObtainDefaultStmtAttrValueFailed" for any other id.
        static Support::AttributeData* GetNewODBCSpecDefaultValue(SQLINTEGER in_attribute);

    private:
        StatementAttributes(const StatementAttributes&) = delete;
        StatementAttributes& operator=(const StatementAttributes&) = delete;

        // The creation steps.
        void SetODBCAttrDefaults(ConnectionAttributes& in_connectionAttributes);
        void SetRURStmtPropDefaults(ConnectionAttributes& in_connectionAttributes);

        // SQL_ATTR_ENABLE_AUTO_IPD of a new statement.
        Support::AttributeData* MakeEnableAutoIPDDefault();

        // The checks that come before the value is built.
        void CheckAsyncEnableAvailable(SQLINTEGER in_attribute, SQLPOINTER in_value);
        void CheckNotReadOnly(SQLINTEGER in_attribute);
        void CheckEnableAutoIPD(SQLINTEGER in_attribute, SQLPOINTER in_value);

        // The value type of a standard or driver-defined id; HY092 otherwise.
        Support::AttributeType GetTypeForSet(SQLINTEGER in_attribute);

        // False when the value was refused with a warning and nothing
        // changed.
        bool SetODBCOnlyAttribute(SQLINTEGER in_attribute, Support::AttributeData* in_value);
        bool SetRURAttribute(SQLINTEGER in_attribute, Support::AttributeData* in_value);

        // Switches the statement's asynchronous-execution flag when the
        // setting differs; returns whether it switched.
        bool SwitchExecutionMode(bool in_asynchronous);

        Support::AttributeData* GetAttributeData(SQLINTEGER in_attribute);

        // The current descriptor behind a header attribute, and its field.
        Descriptor& GetHeaderDescriptor(SQLINTEGER in_attribute, SQLSMALLINT& out_field);

        void GetDescHeaderAttr(SQLINTEGER in_attribute, SQLPOINTER out_value, SQLINTEGER* out_length);
        void SetDescHeaderAttr(SQLINTEGER in_attribute, SQLPOINTER in_value);
        void GetDescHandleAttr(SQLINTEGER in_attribute, SQLPOINTER out_value);
        void SetDescHandleAttr(SQLINTEGER in_attribute, SQLPOINTER in_value);

        void ClearSavedSettings();

        Statement& m_statement;
        ConnectionAttributes& m_connectionAttributes;
        // Owned: the values replaced by similar ones, by id.
        std::map<SQLINTEGER, Support::AttributeData*> m_savedSettings;
    };
}
}

#endif
