// A driver manager's installer library with scripted answers, for the paths
// a real one cannot show: long values, failing reads and the cache hook.
// Its state is process-wide; the control functions steer and read it.

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
    struct Entry
    {
        std::string m_key;
        std::string m_value;
        bool m_fails;
    };

    std::vector<Entry> g_entries;
    bool g_keyListFails = false;
    int g_clearCount = 0;
    std::vector<int> g_bufferSizes;
    std::string g_lastSection;
    std::string g_lastFile;

    // As the installers do: as much as fits, NUL-terminated, and the count
    // of bytes written before the terminator.
    int CopyOut(const std::string& in_text, char* out_buffer, int in_size)
    {
        if (in_size <= 0)
        {
            return 0;
        }
        const std::size_t room = static_cast<std::size_t>(in_size) - 1;
        const std::size_t count = (in_text.size() < room) ? in_text.size() : room;
        std::memcpy(out_buffer, in_text.data(), count);
        out_buffer[count] = '\0';
        return static_cast<int>(count);
    }
}

extern "C" {

__attribute__((visibility("default"))) int SQLGetPrivateProfileString(
    const char* in_section, const char* in_entry, const char* /* in_default */, char* out_buffer,
    int in_size, const char* in_fileName)
{
    g_bufferSizes.push_back(in_size);
    g_lastSection = (nullptr == in_section) ? "" : in_section;
    g_lastFile = (nullptr == in_fileName) ? "" : in_fileName;
    if (nullptr == in_entry)
    {
        if (g_keyListFails)
        {
            return -1;
        }
        // Names separated by NULs; the terminator of the buffer ends the list.
        std::string list;
        for (const Entry& entry : g_entries)
        {
            list += entry.m_key;
            list.push_back('\0');
        }
        return CopyOut(list, out_buffer, in_size);
    }
    std::string trimmed(in_entry);
    for (auto it = g_entries.rbegin(); it != g_entries.rend(); ++it)
    {
        // Keys are looked up trimmed, as the installers compare them.
        std::string key = it->m_key;
        key.erase(0, key.find_first_not_of(' '));
        key.erase(key.find_last_not_of(' ') + 1);
        if (key == trimmed)
        {
            return it->m_fails ? -1 : CopyOut(it->m_value, out_buffer, in_size);
        }
    }
    return CopyOut("", out_buffer, in_size);
}

__attribute__((visibility("default"))) void __clear_ini_cache()
{
    ++g_clearCount;
}

__attribute__((visibility("default"))) void FakeOdbcInst_Reset()
{
    g_entries.clear();
    g_keyListFails = false;
    g_clearCount = 0;
    g_bufferSizes.clear();
    g_lastSection.clear();
    g_lastFile.clear();
}

// in_value null: reading the key fails.
__attribute__((visibility("default"))) void FakeOdbcInst_AddKey(const char* in_key,
                                                                const char* in_value)
{
    g_entries.push_back(Entry{ in_key, (nullptr == in_value) ? "" : in_value, nullptr == in_value });
}

__attribute__((visibility("default"))) void FakeOdbcInst_FailKeyList()
{
    g_keyListFails = true;
}

__attribute__((visibility("default"))) int FakeOdbcInst_ClearCount()
{
    return g_clearCount;
}

// The buffer sizes of the calls so far, in order; -1 past the last.
__attribute__((visibility("default"))) int FakeOdbcInst_BufferSize(int in_call)
{
    return ((0 <= in_call) && (static_cast<std::size_t>(in_call) < g_bufferSizes.size()))
               ? g_bufferSizes[static_cast<std::size_t>(in_call)]
               : -1;
}

__attribute__((visibility("default"))) const char* FakeOdbcInst_LastSection()
{
    return g_lastSection.c_str();
}

__attribute__((visibility("default"))) const char* FakeOdbcInst_LastFile()
{
    return g_lastFile.c_str();
}
}
