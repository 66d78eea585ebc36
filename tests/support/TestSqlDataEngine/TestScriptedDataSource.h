#ifndef VIREO_TESTS_TESTSCRIPTEDDATASOURCE_H
#define VIREO_TESTS_TESTSCRIPTEDDATASOURCE_H

#include <string>
#include <vector>

#include "Support/DataSource.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A data source answering from a script, one answer a call, the last one
    // again once the script is used up: NULL, or the piece of its bytes the
    // request asks for, and the count it returns whatever it delivered
    // (SQL_NO_TOTAL, a total, or a count no real source gives).
    class TestScriptedDataSource : public Support::DataSource
    {
    public:
        struct Answer
        {
            bool m_isNull;
            std::string m_bytes;
            vireo_int64 m_count;
        };

        // A script without answers is an error.
        explicit TestScriptedDataSource(std::vector<Answer> in_answers);

        ~TestScriptedDataSource() override;

        vireo_int64 RetrieveData(Support::DataRequest& io_dataRequest) override;

    private:
        std::vector<Answer> m_answers;
        int m_calls;
    };
}
}

#endif
