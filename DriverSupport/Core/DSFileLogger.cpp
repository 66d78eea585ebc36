#include "DriverSupport/DSFileLogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    DSFileLogger::DSFileLogger(const vireo_wstring& in_fileName) :
        RURFileLogger(in_fileName)
    {
    }

    DSFileLogger::DSFileLogger(const vireo_wstring& in_filePath, LogLevel in_logLevel,
                               const std::string& in_namespace, unsigned int in_maxFileSize,
                               unsigned int in_maxFileCount) :
        RURFileLogger(in_filePath, in_logLevel, in_namespace, in_maxFileSize, in_maxFileCount)
    {
    }

    DSFileLogger::~DSFileLogger()
    {
    }
}
}
