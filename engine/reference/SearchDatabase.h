#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace simstring
{
class reader;
class ngram_generator;
} // namespace simstring

/// An approximate-search database of texts on disk (a SimString n-gram
/// database with begin and end marks: a master file at the path and index
/// files beside it), rebuilt by one loader and queried by the pickers.
///
/// A rebuild writes a database of its own beside the open one (the master
/// path with ".rebuild" added) and, once it is complete, swaps it in: the
/// reader is closed, the new files are renamed over the old ones and the
/// reader opens them. Until then, and for good when a rebuild is abandoned or
/// cannot be written, queries keep reading the last complete database.
/// Every member takes the database's own lock, so a picker may query from the
/// GUI thread while a loader thread rebuilds.
class SearchDatabase
{
public:
    /// Query measures, as the library numbers them.
    enum Measure
    {
        Exact = 0,
        Dice = 1,
        Cosine = 2,
        Jaccard = 3,
        Overlap = 4,
    };

    /// A closed database of master file path (relative to the working
    /// directory) and n-gram size.
    SearchDatabase(std::string path, int ngramSize);
    ~SearchDatabase();
    SearchDatabase(const SearchDatabase&) = delete;
    SearchDatabase& operator=(const SearchDatabase&) = delete;

    /// Starts a new database beside the open one (an unfinished earlier
    /// rebuild is dropped), creating the master file's folder when missing.
    /// False when the files cannot be written; Insert then does nothing and
    /// FinishRebuild changes nothing.
    bool BeginRebuild();
    /// Adds a text to the database being rebuilt; duplicates are kept. What
    /// the writer throws drops the rebuild, its files with it, and goes on.
    void Insert(const std::string& text);
    /// Completes the new database and puts it in place of the open one.
    /// False when it could not be completed (the open one stays) or could
    /// not be opened after the swap (the reader is then closed and the
    /// files removed). Leaves no rebuild files behind either way.
    bool FinishRebuild();
    /// Drops the database being rebuilt; the open one stays as it was.
    void AbandonRebuild();

    /// True while the reader is open.
    bool IsOpen() const;
    /// The texts whose similarity to the query by the measure reaches the
    /// threshold, in the database's own order; empty while closed.
    std::vector<std::string> Retrieve(const std::string& query, Measure measure, double threshold) const;

    const std::string& GetPath() const { return m_Path; }
    int GetNgramSize() const { return m_NgramSize; }

private:
    class Writer;

    /// The master path of the database being rebuilt.
    std::string RebuildPath() const;
    /// Ends the writer (the files are complete); true when it wrote everything.
    bool CloseWriter();
    /// Ends the writer and deletes what it wrote.
    void DropRebuild();
    /// Closes the reader and renames the rebuilt files over the open ones.
    bool SwapInRebuild();
    bool OpenReader();

    const std::string m_Path;
    const int m_NgramSize;
    mutable std::mutex m_Mutex;
    std::unique_ptr<simstring::ngram_generator> m_Generator;
    std::unique_ptr<Writer> m_Writer;
    // The library's reader loads index files lazily on a query, so even a
    // query changes it.
    mutable std::unique_ptr<simstring::reader> m_Reader;
};
