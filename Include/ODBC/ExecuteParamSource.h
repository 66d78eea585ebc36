#ifndef VIREO_ODBC_EXECUTEPARAMSOURCE_H
#define VIREO_ODBC_EXECUTEPARAMSOURCE_H

#include "ODBC/DataParamSource.h"

namespace Vireo
{
namespace ODBC
{
    // One side of a parameter during an execution: the input side carries the
    // application's value to the data store, the output side receives the
    // data store's value. The value starts NULL.
    //
    // Clears the record's binding-changed flag, except for the input side of
    // an input/output parameter: its output side, made afterwards from the
    // same record, must still find it.
    class ExecuteParamSource : public DataParamSource
    {
    public:
        ExecuteParamSource(ImplParamDescriptorRecord& in_record, bool in_isInput, bool in_copy);

        ~ExecuteParamSource() override;

        // Input side: "WriteToDefaultParam" or "WriteToInputParam"; output
        // side: the value, and the request is remembered.
        Support::SqlData* GetSqlDataForOutput() override;
        bool IsPushedValue() override;
        // Output side: "CannotReadFromOutputParam"; a pushed value:
        // "CannotReadFromPushedParam".
        const void* GetInputData(vireo_uint32& out_length) override;
        Support::SqlData* GetInputSqlData() override;

        bool IsInput() const { return m_isInput; }

        // The value arrives at execution time.
        void SetPushedValue(bool in_isPushed) { m_isPushedValue = in_isPushed; }

        bool WasSqlDataForOutputRequested() const { return m_isOutputRequested; }

    private:
        void CheckReadable() const;

        bool m_isInput;
        bool m_isPushedValue;
        bool m_isOutputRequested;
    };
}
}

#endif
