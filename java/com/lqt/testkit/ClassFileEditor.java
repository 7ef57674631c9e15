package com.lqt.testkit;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Renames methods in a class file: new name entries are appended to the constant pool and the
 * chosen methods point at them. Nothing else changes, so the class still verifies; calls the class
 * makes to itself by the old name would fail, which the stand-ins never do.
 */
final class ClassFileEditor {
    private ClassFileEditor() {}

    static byte[] renameMethods(byte[] classFile, Set<String> names, String prefix) {
        try {
            return rename(classFile, names, prefix);
        } catch (IOException e) {
            throw new IllegalArgumentException("not a class file", e);
        }
    }

    private static byte[] rename(byte[] classFile, Set<String> names, String prefix) throws IOException {
        DataInputStream in = new DataInputStream(new ByteArrayInputStream(classFile));
        ByteArrayOutputStream outBytes = new ByteArrayOutputStream();
        DataOutputStream out = new DataOutputStream(outBytes);

        out.writeInt(in.readInt()); // magic
        out.writeShort(in.readUnsignedShort()); // minor
        out.writeShort(in.readUnsignedShort()); // major
        int count = in.readUnsignedShort();

        Map<Integer, String> utf8 = new HashMap<>();
        ByteArrayOutputStream poolBytes = new ByteArrayOutputStream();
        DataOutputStream pool = new DataOutputStream(poolBytes);
        for (int index = 1; index < count; ++index) {
            int tag = in.readUnsignedByte();
            pool.writeByte(tag);
            switch (tag) {
            case 1: {
                String text = in.readUTF();
                utf8.put(index, text);
                pool.writeUTF(text);
                break;
            }
            case 3: case 4:
                copy(in, pool, 4);
                break;
            case 5: case 6:
                copy(in, pool, 8);
                ++index; // eight-byte constants take two slots
                break;
            case 7: case 8: case 16: case 19: case 20:
                copy(in, pool, 2);
                break;
            case 9: case 10: case 11: case 12: case 17: case 18:
                copy(in, pool, 4);
                break;
            case 15:
                copy(in, pool, 3);
                break;
            default:
                throw new IOException("unknown constant tag " + tag);
            }
        }

        // One new name entry per renamed method name.
        Map<String, Integer> renamedIndex = new HashMap<>();
        List<String> added = new ArrayList<>();
        for (String name : names) {
            renamedIndex.put(name, count + added.size());
            added.add(prefix + name);
        }
        for (String name : added) {
            pool.writeByte(1);
            pool.writeUTF(name);
        }
        out.writeShort(count + added.size());
        out.write(poolBytes.toByteArray());

        copy(in, out, 6); // access flags, this class, super class
        int interfaces = in.readUnsignedShort();
        out.writeShort(interfaces);
        copy(in, out, 2 * interfaces);
        copyMembers(in, out, null, null);
        copyMembers(in, out, utf8, renamedIndex);
        in.transferTo(out); // class attributes
        out.flush();
        return outBytes.toByteArray();
    }

    private static void copyMembers(DataInputStream in, DataOutputStream out, Map<Integer, String> utf8,
            Map<String, Integer> renamedIndex) throws IOException {
        int members = in.readUnsignedShort();
        out.writeShort(members);
        for (int i = 0; i < members; ++i) {
            out.writeShort(in.readUnsignedShort()); // access flags
            int nameIndex = in.readUnsignedShort();
            if (utf8 != null) {
                Integer renamed = renamedIndex.get(utf8.get(nameIndex));
                if (renamed != null) nameIndex = renamed;
            }
            out.writeShort(nameIndex);
            out.writeShort(in.readUnsignedShort()); // descriptor
            int attributes = in.readUnsignedShort();
            out.writeShort(attributes);
            for (int a = 0; a < attributes; ++a) {
                out.writeShort(in.readUnsignedShort());
                int length = in.readInt();
                out.writeInt(length);
                copy(in, out, length);
            }
        }
    }

    private static void copy(DataInputStream in, DataOutputStream out, int length) throws IOException {
        byte[] buffer = new byte[length];
        in.readFully(buffer);
        out.write(buffer);
    }
}
