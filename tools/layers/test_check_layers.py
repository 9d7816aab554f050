#!/usr/bin/env python3
"""Tests of the layer check on small trees made for each case."""
import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout, redirect_stderr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

TABLE = """# Note

## Layers

| layer | folders | may include |
|---|---|---|
| engine | engine | engine |
| toolkit | toolkit | engine, toolkit |
| game | app, pages | engine, toolkit, game |

## Something else

| not | a | layer |
|---|---|---|
| x | y | z |
"""


class LayerCheckTest(unittest.TestCase):
    def tree(self, files, table=TABLE):
        root = tempfile.mkdtemp()
        os.makedirs(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "architecture.md"), "w") as f:
            f.write(table)
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        return root

    def run_check(self, root):
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            code = check_layers.main(["--root", root])
        return code, out.getvalue(), err.getvalue()

    def test_includes_down_and_within_a_layer_pass(self):
        root = self.tree({
            "engine/core/A.h": '#include "engine/core/B.h"\n#include <vector>\n',
            "toolkit/x/X.cpp": '#include "engine/core/A.h"\n#include "X.h"\n',
            "pages/p/P.cpp": '#include "app/Flow.h"\n#include "toolkit/x/X.h"\n',
            "app/Flow.cpp": '#include "pages/p/P.h"\n',
        })
        self.assertEqual(self.run_check(root)[0], 0)

    def test_wrong_way_includes_are_named_with_file_and_line(self):
        cases = [
            ("engine/core/HeapTrim.cpp", '#include "pages/base/PBase.h"', "engine"),
            ("toolkit/json/J.h", '  #  include "app/Flow.h"', "toolkit"),
            ("engine/io/F.cpp", '#include "toolkit/x/X.h"', "engine"),
        ]
        for path, line, layer in cases:
            with self.subTest(path=path):
                root = self.tree({path: "// header\n" + line + "\n"})
                code, out, _ = self.run_check(root)
                self.assertEqual(code, 1)
                self.assertIn(f"{path}:2: {layer} includes", out)

    def test_a_folder_the_table_does_not_know_is_refused(self):
        root = self.tree({"engine/core/A.cpp": '#include "extras/Thing.h"\n'})
        code, out, _ = self.run_check(root)
        self.assertEqual(code, 1)
        self.assertIn('includes "extras/Thing.h"', out)

    def test_a_sub_folder_of_the_files_own_folder_is_not_a_layer(self):
        root = self.tree({
            "engine/core/A.cpp": '#include "detail/Impl.h"\n',
            "engine/core/detail/Impl.h": "\n",
        })
        self.assertEqual(self.run_check(root)[0], 0)

    def test_edges_count_includes_between_folders_even_wrong_way_ones(self):
        root = self.tree({
            "pages/p/P.cpp": '#include "app/Flow.h"\n#include "app/Numbers.h"\n#include "pages/p/P.h"\n',
            "app/Flow.cpp": '#include "engine/core/A.h"\n#include <map>\n#include "extras/X.h"\n',
            "engine/core/A.cpp": '#include "toolkit/x/X.h"\n#include "detail/Impl.h"\n',
            "engine/core/detail/Impl.h": "\n",
        })
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            code = check_layers.main(["--root", root, "--edges"])
        self.assertEqual(code, 0)
        self.assertEqual(out.getvalue().splitlines(),
                         ["app -> engine: 1", "engine -> toolkit: 1", "pages -> app: 2"])

    def test_a_missing_or_broken_table_is_its_own_error(self):
        cases = [
            ("no table", "# Note\n\nNothing here.\n", "no table"),
            ("unknown layer", TABLE.replace("engine, toolkit |", "engine, tools |"),
             "unknown layer tools"),
        ]
        for name, table, message in cases:
            with self.subTest(name):
                root = self.tree({"engine/A.h": "\n"}, table=table)
                code, _, err = self.run_check(root)
                self.assertEqual(code, 2)
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
