return { name = "from the archive" }
